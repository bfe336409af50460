/*
 * Feeds hand-built XML elements, address strings and image bytes straight to XmppPeople,
 * ChatAddress and AvatarFile and checks what comes back, with no connection involved. Small
 * builders make roster items, presences and picture announcements; the tests pass them to an
 * XmppPeople created for the user's own address and read the returned person or the flags that
 * tell the caller what to do next. Order matters inside a test: a contact has to be in the roster
 * before presence or pictures count, and a picture has to be announced before its file is
 * accepted. The moment is an argument of the calls that need one, so expected times are exact. The
 * table-driven tests take their rows from the method of the same name ending in _data.
 */
#include "data/xmpp/avatar_file.h"
#include "data/xmpp/xmpp_people.h"
#include "models/chat_address.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// What the server says of people, read without a server: who may see the
// user, who is online, since when someone is away, which picture is theirs,
// and what is made of a stranger's picture.

namespace {

const QString me = QStringLiteral("aziza@localhost");
const QString bekzod = QStringLiteral("bekzod@localhost");
// A fixed moment in local time, passed in place of the clock; the tests derive the later and
// earlier times they expect from it.
const QDateTime now(QDate(2024, 5, 15), QTime(12, 0));
// Forty hex digits, the length of a SHA-1 written in hex. Letters are used rather than digits so
// that toUpper() gives a different spelling of the same hash.
const QString hashA = QString(40, QLatin1Char('a'));
const QString hashB = QString(40, QLatin1Char('b'));

// A roster entry as the server would send it. The name is left out when empty, so the entry has no
// name attribute at all; asked adds ask='subscribe', which marks a request of the user's that the
// contact has not answered yet.
XmlElement item(const QString &jid, const QString &subscription, const QString &name = {}, bool asked = false)
{
    XmlElement e(QStringLiteral("item"));
    e.set(QStringLiteral("jid"), jid).set(QStringLiteral("subscription"), subscription);
    if (!name.isEmpty())
        e.set(QStringLiteral("name"), name);
    if (asked)
        e.set(QStringLiteral("ask"), QStringLiteral("subscribe"));
    return e;
}

// In XMPP a presence with no type means available, so an empty type leaves the attribute out
// instead of writing an empty one.
XmlElement presence(const QString &from, const QString &type = {})
{
    XmlElement p(QStringLiteral("presence"));
    p.set(QStringLiteral("from"), from);
    if (!type.isEmpty())
        p.set(QStringLiteral("type"), type);
    return p;
}

// Takes the presence by value, so the caller's element stays as it was. An empty hash still adds
// the photo element, only without text: that says "no picture", which differs from a presence that
// does not mention pictures.
XmlElement withPhoto(XmlElement p, const QString &hash)
{
    return p.add(XmlElement(QStringLiteral("x"), QStringLiteral("vcard-temp:x:update"))
                     .add(XmlElement(QStringLiteral("photo")).withText(hash)));
}

// With no infos this is the empty metadata element by which a contact says the picture was taken
// down.
XmlElement metadata(const QList<XmlElement> &infos = {})
{
    XmlElement m(QStringLiteral("metadata"), QStringLiteral("urn:xmpp:avatar:metadata"));
    for (const XmlElement &i : infos)
        m.add(i);
    return m;
}

// One offered version of a picture. Without a url its bytes are in the contact's data node; with
// one they are kept elsewhere.
XmlElement info(const QString &hash, const QString &url = {})
{
    XmlElement i(QStringLiteral("info"));
    i.set(QStringLiteral("id"), hash).set(QStringLiteral("type"), QStringLiteral("image/png"));
    if (!url.isEmpty())
        i.set(QStringLiteral("url"), url);
    return i;
}

// The usual starting point: a new XmppPeople with one roster contact, named so that a later check
// can tell that the roster name is kept when presence changes.
XmppPeople withBekzod(const QString &subscription = QStringLiteral("both"))
{
    XmppPeople people(me);
    people.applyRosterItem(item(bekzod, subscription, QStringLiteral("Bekzod aka")));
    return people;
}

// Encodes a plain, fully opaque picture in memory. If Qt has no writer for the format, nothing is
// written and the result is empty, so the caller has to check for that before trusting a refusal.
QByteArray imageBytes(const char *format, QSize size = QSize(40, 30), QColor colour = QColor(0x2E, 0x7C, 0xF6))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

// Lower-case hex, as toHex() writes it, which is the form hashes are compared in here.
QString sha1(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace

// Holds no members: each slot builds its own objects, so no test depends on what another one left
// behind.
class TestXmppPeople : public QObject
{
    Q_OBJECT

private slots:
    // An empty expected address means the typed text is refused. What is accepted comes back
    // trimmed and in lower case.
    void addresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "ali@example.uz"
                               << "ali@example.uz";
        QTest::newRow("spaces around, capitals") << "  Ali.Valiyev@Example.UZ "
                                                 << "ali.valiyev@example.uz";
        QTest::newRow("letters of any script") << "бекзод@сервер.уз"
                                               << "бекзод@сервер.уз";
        QTest::newRow("no name") << "@example.uz"
                                 << "";
        QTest::newRow("no server") << "ali@"
                                   << "";
        QTest::newRow("no at sign") << "ali.example.uz"
                                    << "";
        QTest::newRow("two at signs") << "ali@x@example.uz"
                                      << "";
        QTest::newRow("a space inside") << "ali valiyev@example.uz"
                                        << "";
        QTest::newRow("a resource") << "ali@example.uz/phone"
                                    << "";
        QTest::newRow("an empty label") << "ali@example..uz"
                                        << "";
        QTest::newRow("a trailing dot") << "ali@example.uz."
                                        << "";
        QTest::newRow("a hyphen at a label's end") << "ali@example-.uz"
                                                   << "";
        QTest::newRow("a character names may not hold") << "a<li@example.uz"
                                                        << "";
        // U+200B, a zero-width space: the address looks right on screen but would not be equal to
        // the one it resembles.
        QTest::newRow("an invisible character") << QStringLiteral("ali\u200B@example.uz") << "";
        // The name part alone fills the whole limit, so the five characters of "@x.uz" take the
        // address over it.
        QTest::newRow("too long") << QString(ChatAddress::maxLength, QLatin1Char('a')) + QStringLiteral("@x.uz") << "";
    }
    void addresses()
    {
        QFETCH(QString, typed);
        QTEST(ChatAddress::normalized(typed), "address");
    }

    // The roster names people; the user is never among them, and a name is
    // someone else's text, kept plain and short.
    void theRosterNamesPeople()
    {
        // An entry for the roster comes back as the person it made, or as nothing when it names
        // nobody. The jid here has capitals and a resource, and both must be gone from the id,
        // since later lookups use the bare lower-case address.
        XmppPeople people(me);
        const std::optional<PvUser> b =
            people.applyRosterItem(item(QStringLiteral("Bekzod@Localhost/phone"), QStringLiteral("none"),
                                        QStringLiteral("  Bekzod\n") + QString(500, QLatin1Char('x'))));
        QVERIFY(b);
        QCOMPARE(b->id, bekzod);
        QCOMPARE(b->address, std::optional<QString>(bekzod));
        // The written name is far over the limit: after trimming, "Bekzod", one space in place of
        // the line break, then 500 letters, cut at maxNameLength.
        QCOMPARE(b->firstName.size(), XmppPeople::maxNameLength);
        QVERIFY(b->firstName.startsWith(QStringLiteral("Bekzod x")));
        QVERIFY(!people.applyRosterItem(item(me, QStringLiteral("both"))));
        QVERIFY(!people.applyRosterItem(item(QStringLiteral("not an address"), QStringLiteral("both"))));
        // Someone who is not in the roster can still be asked for; the part before the at sign
        // serves as the name.
        QCOMPARE(people.person(QStringLiteral("dilnoza@localhost")).firstName, QStringLiteral("dilnoza"));
        // subscription='remove' is how the server says an entry is gone, so no person comes back
        // and the address leaves the roster.
        QVERIFY(!people.applyRosterItem(item(bekzod, QStringLiteral("remove"))));
        QVERIFY(!people.inRoster(bekzod));
    }

    // Only someone the user added has a request taken; the user's other
    // devices and strangers say nothing of anyone's presence.
    void aNameIsMadeOneLine_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("name");
        const int max = XmppPeople::maxNameLength;
        // One character to a reader, but two UTF-16 units in a QString, which is what the length
        // limit counts.
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("spaces, tabs and lines")
            << QStringLiteral(" \tUmida\n\n Karimova\r\n ") << QStringLiteral("Umida Karimova");
        QTest::newRow("only spaces") << QStringLiteral(" \n\t ") << QString();
        QTest::newRow("markup stays text") << QStringLiteral("<b>Umi</b>") << QStringLiteral("<b>Umi</b>");
        QTest::newRow("exactly the limit") << QString(max, u'u') << QString(max, u'u');
        QTest::newRow("cut at the limit") << QString(max, u'u') + QStringLiteral("zz") << QString(max, u'u');
        // Cutting at max would leave the u's and a trailing space; the space goes too, so the
        // result is one shorter than the limit.
        QTest::newRow("no space left at the cut")
            << QString(max - 1, u'u') + QStringLiteral(" z") << QString(max - 1, u'u');
        // A character beyond the basic plane straddling the limit goes whole.
        QTest::newRow("a split character") << QString(max - 1, u'u') + emoji << QString(max - 1, u'u');
        // max - 2 letters and the two units of the emoji fill the limit exactly, so the emoji
        // stays and only the z is dropped.
        QTest::newRow("a whole character") << QString(max - 2, u'u') + emoji + u'z' << QString(max - 2, u'u') + emoji;
    }

    void aNameIsMadeOneLine()
    {
        QFETCH(QString, written);
        QTEST(XmppPeople::oneLineName(written), "name");
    }

    // An empty subscription means the contact has no roster entry at all, which is not the same as
    // an entry with "none". A request is approved when the user has asked for the contact's
    // presence, already receives it, or has added them on this device.
    void whoseRequestIsTaken_data()
    {
        QTest::addColumn<QString>("subscription");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("addedHere");
        QTest::addColumn<bool>("approve");
        QTest::newRow("a stranger") << "" << false << false << false;
        QTest::newRow("in the roster, nothing asked") << "none" << false << false << false;
        QTest::newRow("the user asked to see theirs") << "none" << true << false << true;
        QTest::newRow("the user sees theirs") << "to" << false << false << true;
        QTest::newRow("added on this device") << "" << false << true << true;
    }
    void whoseRequestIsTaken()
    {
        QFETCH(QString, subscription);
        QFETCH(bool, asked);
        QFETCH(bool, addedHere);
        XmppPeople people(me);
        // Skipped for an empty subscription, so that the contact really stays unknown to the
        // roster.
        if (!subscription.isEmpty())
            people.applyRosterItem(item(bekzod, subscription, {}, asked));
        // Approval must work from this call alone, with no roster entry to back it.
        if (addedHere)
            people.addedByUser(bekzod);
        const XmppPeople::Presence p =
            people.applyPresence(presence(bekzod + QStringLiteral("/pc"), QStringLiteral("subscribe")), now);
        QTEST(p.approve, "approve");
        // A request to subscribe says nothing of whether its sender is online, so no person is
        // reported as changed, approved or not.
        QVERIFY(!p.changed);
    }

    // A contact is online while at least one of their devices is. The steps share one XmppPeople
    // and build on each other: every departure below needs the arrival before it.
    void presenceFollowsDevicesAndSaysSinceWhen()
    {
        XmppPeople people = withBekzod();
        // Strangers and the user's own devices change nobody.
        QVERIFY(!people.applyPresence(presence(QStringLiteral("dilnoza@localhost/pc")), now).changed);
        QVERIFY(!people.applyPresence(presence(me + QStringLiteral("/phone")), now).changed);

        const XmppPeople::Presence on = people.applyPresence(presence(bekzod + QStringLiteral("/pc")), now);
        QVERIFY(on.changed && on.changed->isOnline);
        QCOMPARE(on.changed->firstName, QStringLiteral("Bekzod aka"));
        people.applyPresence(presence(bekzod + QStringLiteral("/phone")), now);
        // One device of two goes: still online.
        QVERIFY(!people.applyPresence(presence(bekzod + QStringLiteral("/pc"), QStringLiteral("unavailable")), now)
                     .changed);
        // Ninety seconds on, so the time of leaving cannot be mistaken for the time of arriving.
        const QDateTime later = now.addSecs(90);
        const XmppPeople::Presence off =
            people.applyPresence(presence(bekzod + QStringLiteral("/phone"), QStringLiteral("unavailable")), later);
        QVERIFY(off.changed && !off.changed->isOnline);
        QCOMPARE(off.changed->lastSeen, std::optional<QDateTime>(later));
        // The departure was seen as it happened, so its time is known and the server need not be
        // asked.
        QVERIFY(!off.askLastSeen);

        // Gone long ago, as the presence's own stamp says; a stamp in the future is not believed.
        people.applyPresence(presence(bekzod + QStringLiteral("/pc")), later);
        // The contact is back online from the line above, so this is a new departure. Its idle
        // element gives 06:00 UTC, and that is taken as last seen instead of the moment the
        // presence came.
        XmlElement idle = presence(bekzod + QStringLiteral("/pc"), QStringLiteral("unavailable"));
        idle.add(XmlElement(QStringLiteral("idle"), QStringLiteral("urn:xmpp:idle:1"))
                     .set(QStringLiteral("since"), QStringLiteral("2024-05-15T06:00:00Z")));
        QCOMPARE(people.applyPresence(idle, later).changed->lastSeen->toUTC(),
                 QDateTime(QDate(2024, 5, 15), QTime(6, 0), Qt::UTC));
        people.applyPresence(presence(bekzod + QStringLiteral("/pc")), later);
        XmlElement future = presence(bekzod + QStringLiteral("/pc"), QStringLiteral("unavailable"));
        // Here the time is given by a delay element. Being decades ahead of the moment passed in,
        // it is dropped and that moment is used.
        future.add(XmlElement(QStringLiteral("delay"), QStringLiteral("urn:xmpp:delay"))
                       .set(QStringLiteral("stamp"), QStringLiteral("2099-01-01T00:00:00Z")));
        QCOMPARE(people.applyPresence(future, later).changed->lastSeen, std::optional<QDateTime>(later));

        // The connection goes: nobody is known to be online.
        people.applyPresence(presence(bekzod + QStringLiteral("/pc")), later);
        // Returns the people this call turned offline, so that the caller can report them: one
        // person here.
        const QList<PvUser> gone = people.allOffline(later);
        QCOMPARE(gone.size(), 1);
        QVERIFY(!gone.first().isOnline);
    }

    // Away when the user came: the server is asked once, and its "0" means
    // it does not know.
    void someoneAwayIsAskedAbout()
    {
        // Unavailable without having been online, and with no stamp: nothing tells when they left,
        // so askLastSeen is set. The second identical presence must not set it again, or each
        // repeat would send another query.
        XmppPeople people = withBekzod();
        const XmppPeople::Presence away = people.applyPresence(presence(bekzod, QStringLiteral("unavailable")), now);
        QVERIFY(away.askLastSeen);
        QVERIFY(!people.applyPresence(presence(bekzod, QStringLiteral("unavailable")), now).askLastSeen);
        // Zero seconds, no answer and an answer about someone outside the roster all change
        // nothing, and none of them uses up the question: the real answer that follows is still
        // taken.
        QVERIFY(!people.applyLastSeen(bekzod, 0, now));
        QVERIFY(!people.applyLastSeen(bekzod, std::nullopt, now));
        QVERIFY(!people.applyLastSeen(QStringLiteral("dilnoza@localhost"), 60, now));
        // The answer is an age in seconds, counted back from the moment given: 3600 makes it one
        // hour before now.
        QCOMPARE(people.applyLastSeen(bekzod, 3600, now)->lastSeen, std::optional<QDateTime>(now.addSecs(-3600)));
        // An answer that comes once they are back changes nothing.
        people.applyPresence(presence(bekzod + QStringLiteral("/pc")), now);
        // The contact is online by now, so a last-seen time would contradict what is shown.
        QVERIFY(!people.applyLastSeen(bekzod, 60, now));
    }

    void aPictureIsFetchedOnceByItsHash()
    {
        // Two steps: a presence names a hash and fetchAvatar asks the caller to get it, then
        // applyAvatar hands over the path of the stored file. The path counts only if its hash is
        // the one announced last.
        XmppPeople people = withBekzod();
        const XmppPeople::Presence first = people.applyPresence(withPhoto(presence(bekzod + "/pc"), hashA), now);
        QCOMPARE(first.fetchAvatar, hashA);
        // A late copy of a picture they no longer announce is dropped.
        QVERIFY(!people.applyAvatar(bekzod, hashB, QStringLiteral("/x/b.png")));
        // An empty path, which is also what AvatarFile::keep returns when it refuses a picture,
        // sets nothing. The hash stays wanted, so the next call with a real path succeeds.
        QVERIFY(!people.applyAvatar(bekzod, hashA, QString()));
        QCOMPARE(people.applyAvatar(bekzod, hashA, QStringLiteral("/x/a.png"))->avatar,
                 std::optional<QString>(QStringLiteral("/x/a.png")));
        QVERIFY(people.applyPresence(withPhoto(presence(bekzod + "/pc"), hashA), now).fetchAvatar.isEmpty());
        // Not forty hex digits, so it is not treated as a hash and nothing is fetched under that
        // name.
        QVERIFY(people.applyPresence(withPhoto(presence(bekzod + "/pc"), QStringLiteral("../../etc")), now)
                    .fetchAvatar.isEmpty());
        // Capitals in a hash are accepted but come back in lower case, so one picture cannot count
        // as two.
        QCOMPARE(people.applyPresence(withPhoto(presence(bekzod + "/pc"), hashB.toUpper()), now).fetchAvatar, hashB);
        // An empty photo: they took it down.
        const XmppPeople::Presence down = people.applyPresence(withPhoto(presence(bekzod + "/pc"), {}), now);
        QVERIFY(down.changed && !down.changed->avatar);
    }

    // A picture published and announced by the contact's own server: only
    // their own bare address tells of it, and only for a roster contact.
    void whoMayTellOfAPicture_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("believed");
        QTest::newRow("the contact") << bekzod << true;
        QTest::newRow("the contact, in capitals") << QStringLiteral("Bekzod@Localhost") << true;
        QTest::newRow("one of their devices") << bekzod + QStringLiteral("/pc") << false;
        QTest::newRow("the user") << me << false;
        QTest::newRow("a stranger") << QStringLiteral("olim@localhost") << false;
        QTest::newRow("the server") << QStringLiteral("localhost") << false;
        QTest::newRow("nobody") << QString() << false;
    }
    void whoMayTellOfAPicture()
    {
        QFETCH(QString, from);
        QFETCH(bool, believed);
        XmppPeople people = withBekzod();
        // Offers the user's own address as a roster entry too, so the row "the user" shows that
        // such an entry does not make them a contact whose picture is followed.
        people.applyRosterItem(item(me, QStringLiteral("both")));
        // The hash to fetch serves as the sign of belief: the announced one when the sender
        // counts, empty otherwise.
        QCOMPARE(people.applyAvatarMetadata(from, metadata({info(hashA)})).fetchAvatar, believed ? hashA : QString());
    }

    void aPublishedPictureIsFetchedWhenItIsNew()
    {
        // The same rules as for a hash in a presence, but told by the metadata a contact
        // publishes, which may offer several versions at once.
        XmppPeople people = withBekzod();
        // A picture kept elsewhere (a url) is not ours to fetch; the one in
        // the data node is, whatever comes first.
        QCOMPARE(
            people
                .applyAvatarMetadata(bekzod, metadata({info(hashB, QStringLiteral("https://x.uz/b.png")), info(hashA)}))
                .fetchAvatar,
            hashA);
        // Hands the picture over, so that the next announcement of the same hash finds it already
        // there.
        QVERIFY(people.applyAvatar(bekzod, hashA, QStringLiteral("/x/a.png")));
        // The same picture again (the last one, sent on every subscription) is not fetched.
        QVERIFY(people.applyAvatarMetadata(bekzod, metadata({info(hashA)})).fetchAvatar.isEmpty());
        QVERIFY(people.applyAvatarMetadata(bekzod, metadata({info(QStringLiteral("../x"))})).fetchAvatar.isEmpty());
        // Right name but no namespace, so this is not an avatar announcement and asks for nothing.
        QVERIFY(people.applyAvatarMetadata(bekzod, XmlElement(QStringLiteral("metadata"))).fetchAvatar.isEmpty());
        // A new one is; a late copy of the old one no longer shows.
        QCOMPARE(people.applyAvatarMetadata(bekzod, metadata({info(hashB.toUpper())})).fetchAvatar, hashB);
        // hashB is the one announced now, so a file for hashA comes too late even though it was
        // accepted before.
        QVERIFY(!people.applyAvatar(bekzod, hashA, QStringLiteral("/x/a.png")));
        // An empty metadata: they took it down, and a late copy does not bring it back.
        const XmppPeople::Presence down = people.applyAvatarMetadata(bekzod, metadata());
        QVERIFY(down.changed && !down.changed->avatar);
        QVERIFY(down.fetchAvatar.isEmpty());
        QVERIFY(!people.applyAvatar(bekzod, hashB, QStringLiteral("/x/b.png")));
        // There is no picture left to take down, so a repeated empty announcement reports no
        // change.
        QVERIFY(!people.applyAvatarMetadata(bekzod, metadata()).changed);
    }

    // Only the announced picture is kept, decoded within bounds from a plain
    // format, as a round copy of a fixed size.
    void aStrangersPictureIsKeptOnlyAsOurOwnCopy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("rightHash");
        QTest::addColumn<bool>("kept");
        QTest::newRow("png") << imageBytes("PNG") << true << true;
        QTest::newRow("jpeg, wide") << imageBytes("JPEG", QSize(300, 100)) << true << true;
        // With rightHash false the test passes hashA, which is not the SHA-1 of these bytes: a
        // good image is refused because it is not the one announced.
        QTest::newRow("not the announced picture") << imageBytes("PNG") << false << false;
        QTest::newRow("not an image") << QByteArray("<svg onload='x'/>") << true << false;
        // Made by Qt's own writer, so it is a real image; it is the format that is refused.
        QTest::newRow("a format outside the plain ones") << imageBytes("ICO", QSize(32, 32)) << true << false;
        QTest::newRow("larger than any picture") << QByteArray(AvatarFile::maxBytes + 1, 'x') << true << false;
        // One pixel too wide is enough, although the image is a single row high and small in
        // bytes.
        QTest::newRow("more pixels than allowed")
            << imageBytes("PNG", QSize(AvatarFile::maxSide + 1, 1)) << true << false;
    }
    void aStrangersPictureIsKeptOnlyAsOurOwnCopy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, rightHash);
        QFETCH(bool, kept);
        // Stops here if the format could not be encoded: an empty input would be refused for the
        // wrong reason.
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        // Not created beforehand, so keep() has to make the folder itself. The temporary directory
        // removes it all when the test ends.
        const QString folder = dir.filePath(QStringLiteral("pictures"));
        const QString hash = rightHash ? sha1(bytes) : hashA;
        const QString path = AvatarFile::keep(bytes, hash, folder);
        QCOMPARE(!path.isEmpty(), kept);
        // Looking a picture up by its hash must agree with what keep() returned: the same path
        // when it was kept, empty when it was refused.
        QCOMPARE(AvatarFile::existing(folder, hash), path);
        if (!kept)
            return;
        const QImage copy(path);
        // Whatever the source measured, 40 by 30 or 300 by 100, the copy is a square of the fixed
        // side.
        QCOMPARE(copy.size(), QSize(AvatarFile::side, AvatarFile::side));
        // The source is opaque all over, so a clear corner and a solid centre show that the round
        // shape was cut by our own copy.
        QCOMPARE(qAlpha(copy.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(copy.pixel(AvatarFile::side / 2, AvatarFile::side / 2)), 255);
        // The mask leaves only the read bits of group and others, and none may be set: contacts'
        // pictures are for this user's account alone.
        QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    void base64IsReadWithinBounds()
    {
        // Line breaks are allowed within the text: "c2Fs" gives "sal", "b20=" gives "om".
        QCOMPARE(AvatarFile::fromBase64(QStringLiteral("c2Fs\nb20=")), QByteArray("salom"));
        // One character outside the alphabet discards the whole text; the valid part is not
        // returned on its own.
        QVERIFY(AvatarFile::fromBase64(QStringLiteral("c2Fs*b20=")).isEmpty());
        QVERIFY(AvatarFile::fromBase64(QStringLiteral("c2Fsb20=ё")).isEmpty());
        // Made only of valid letters, but four characters over the length limit.
        QVERIFY(AvatarFile::fromBase64(QString(AvatarFile::maxBase64 + 4, QLatin1Char('A'))).isEmpty());
    }
};

// Runs with a QCoreApplication and no display, which is enough because QImage does not need a GUI
// application. The moc include below is needed since the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestXmppPeople)
#include "tst_xmpp_people.moc"
