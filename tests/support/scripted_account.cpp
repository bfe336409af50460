/*
 * Makes account sessions over a scripted backend, and the sample people, chats and preferences to
 * fill them with. make() creates the backend, lets `script` prepare it and then hands it to the
 * session. In SampleAccount, person() and chat() build the values that fill() puts into a backend,
 * while askers() and signedIn() stand on their own.
 */
#include "support/scripted_account.h"

#include "data/store/memory_message_store.h"
#include "data/xmpp/xmpp_people.h"
#include "state/account_session.h"
#include "state/session_state.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

AccountSession *ScriptedAccounts::make(const SessionState &session, Clock &clock, Scheduler &scheduler, QObject *parent)
{
    // A state without a server account gets the demonstration; `script` is not run and `last`
    // keeps its earlier value.
    if (!session.onServer())
        return makeDemoAccount(clock, scheduler, parent);
    auto backend = std::make_unique<ScriptedBackend>(session.account);
    // A plain pointer taken before the move below, which hands ownership to the session. It is
    // good only while that backend lives, and the next server account replaces it.
    last = backend.get();
    // Runs before the session exists, so the session finds the people and chats already in place.
    if (script)
        script(*backend);
    return new AccountSession(std::move(backend), std::make_unique<MemoryMessageStore>(), nullptr, clock, parent);
}

namespace SampleAccount {

PvUser person(const QString &name, const QString &shownName, bool online, std::optional<QDateTime> lastSeen)
{
    PvUser u;
    u.id = name + QStringLiteral("@example.uz");
    u.address = u.id;
    // The first word becomes the first name and the rest the last name: "A B C" gives "A" and "B
    // C". A single word leaves the last name unset.
    const QStringList parts = shownName.split(QLatin1Char(' '));
    u.firstName = parts.first();
    if (parts.size() > 1)
        u.lastName = parts.mid(1).join(QLatin1Char(' '));
    u.colorIndex = XmppPeople::colorIndexOf(u.id);
    u.isOnline = online;
    u.lastSeen = lastSeen;
    return u;
}

Chat chat(const PvUser &with, const QString &text, const QDateTime &when, bool own, MessageStatus status, int unread)
{
    Chat c;
    // A private chat has the other person's address as its id, so there is one chat, and one
    // "last-" message id, for each person.
    c.id = with.id;
    c.type = ChatType::Private;
    c.user = with;
    c.lastMessage.id = QStringLiteral("last-") + with.id;
    c.lastMessage.chatId = with.id;
    // Own messages carry the sender "me" and not the account's address.
    c.lastMessage.senderId = own ? QStringLiteral("me") : with.id;
    c.lastMessage.text = text;
    c.lastMessage.time = when;
    c.lastMessage.status = status;
    c.unreadCount = unread;
    return c;
}

namespace {
// A picture of a sunset, drawn as a published one would be kept: round, 256 px.
QString drawPicture(const QString &folder)
{
    QImage img(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing them keeps the corners outside the circle
    // transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 256);
    sky.setColorAt(0, QColor(0xF7, 0x9D, 0x5C));
    sky.setColorAt(1, QColor(0x6B, 0x3F, 0xA0));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawEllipse(QRectF(0, 0, 256, 256));
    p.setBrush(QColor(0xFF, 0xE0, 0x8A));
    // The sun is centred across the picture (88 + 80 + 88 = 256) and sits a little below the
    // middle.
    p.drawEllipse(QRectF(88, 96, 80, 80));
    // Painting has to be finished before the image is saved.
    p.end();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("sample.png"));
    // An empty path tells fill() that saving failed, and the person then goes without a picture.
    return img.save(path) ? path : QString();
}
} // namespace

// Times are set relative to `now`, so the ages stay the same whenever it runs: 4 minutes, 40
// minutes, 3 hours and a day, newest first. An empty folder means that no picture is drawn.
void fill(ScriptedBackend &backend, const QDateTime &now, const QString &pictureFolder)
{
    PvUser aziza = person(QStringLiteral("aziza"), QStringLiteral("Aziza Karimova"), true);
    if (!pictureFolder.isEmpty()) {
        const QString picture = drawPicture(pictureFolder);
        if (!picture.isEmpty())
            aziza.avatar = picture;
    }
    const PvUser bekzod = person(QStringLiteral("bekzod"), QStringLiteral("Bekzod"), false, now.addSecs(-25 * 60));
    const PvUser dilnoza = person(QStringLiteral("dilnoza"), QStringLiteral("Dilnoza Rahimova"), true);
    const PvUser jasur = person(QStringLiteral("jasur"), QStringLiteral("Jasur"), false, now.addDays(-1));
    backend.people = {aziza, bekzod, dilnoza, jasur};
    backend.chats = {
        chat(aziza, QStringLiteral("Ertaga soat nechida uchrashamiz?"), now.addSecs(-4 * 60), false,
             MessageStatus::Read, 2),
        chat(bekzod, QStringLiteral("Hujjatlarni yubordim"), now.addSecs(-40 * 60), true, MessageStatus::Delivered),
        chat(dilnoza, QStringLiteral("Rahmat!"), now.addSecs(-3 * 3600), true, MessageStatus::Read),
        chat(jasur, QStringLiteral("Yaxshi, kelishdik"), now.addDays(-1), false),
    };
}

QList<PvUser> askers(int count)
{
    // As the chat server names a stranger: by the address alone.
    static const QStringList names = {QStringLiteral("dilshod.rahimov@mail.uz"), QStringLiteral("nargiza@example.uz"),
                                      QStringLiteral("timur_92@jabber.uz"), QStringLiteral("sevara@example.uz")};
    QList<PvUser> out;
    for (int n = 0; n < count; ++n) {
        PvUser u;
        u.id = n < names.size() ? names.at(n) : QStringLiteral("odam%1@example.uz").arg(n);
        u.address = u.id;
        u.firstName = u.id.section(QLatin1Char('@'), 0, 0);
        u.colorIndex = XmppPeople::colorIndexOf(u.id);
        out << u;
    }
    return out;
}

QVariantMap signedIn(const QString &address)
{
    return {{QStringLiteral("onboarding_seen"), true},
            {QStringLiteral("logged_in"), true},
            {QStringLiteral("me_name"), address.section(QLatin1Char('@'), 0, 0)},
            {QStringLiteral("account"), address}};
}

} // namespace SampleAccount
