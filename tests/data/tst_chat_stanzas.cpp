/*
 * Hand-builds XMPP stanzas as a peer, a stranger, a server or another device would send them, and
 * checks how parse() and archived() read them. The helpers nest: msg() makes a plain chat message,
 * carbon() wraps one as a copy between the user's devices, and result() wraps one as an archive
 * answer. Two table-driven tests feed these in, one for live stanzas and one for archived ones.
 * The last two tests go the other way, passing what this client's builders produce to parse() with
 * a sender filled in. Nothing is sent, so every check is synchronous.
 */
#include "data/xmpp/chat_stanzas.h"
#include "models/message_limits.h"

#include <QTest>

// What a received stanza means, above all when a stranger wrote it; and
// that what this client sends reads back as it was meant.

using namespace ChatStanzas;
using Kind = Incoming::Kind;

namespace {

// Bare addresses, without a resource. Tests append "/pc" for this client and "/phone" for another
// device, while the expected peer is always bare, so the comparisons also check that the resource
// is dropped.
const QString me = QStringLiteral("aziza@localhost");
const QString peer = QStringLiteral("bekzod@localhost");

// A complete message addressed to this client. Rows change a default by calling set() again on the
// same attribute, as the error row does with type, so they rely on set() replacing the earlier
// value.
XmlElement msg(const QString &from, const QString &msgId = QStringLiteral("m1"))
{
    return XmlElement(QStringLiteral("message"), QStringLiteral("jabber:client"))
        .set(QStringLiteral("from"), from)
        .set(QStringLiteral("to"), me + QStringLiteral("/pc"))
        .set(QStringLiteral("type"), QStringLiteral("chat"))
        .set(QStringLiteral("id"), msgId);
}

// An empty idValue leaves the attribute out.
XmlElement el(const QString &name, const QString &ns, const QString &idValue = {})
{
    XmlElement e(name, ns);
    if (!idValue.isEmpty())
        e.set(QStringLiteral("id"), idValue);
    return e;
}

XmlElement body(const QString &text)
{
    return XmlElement(QStringLiteral("body")).withText(text);
}

// Here `from` is the sender of the outer message, the one who vouches for the copy. `inner` keeps
// its own from and to, which name the real two sides of the chat. `direction` becomes the
// wrapper's name, "sent" or "received".
XmlElement carbon(const QString &from, const QString &direction, const XmlElement &inner)
{
    XmlElement outer(QStringLiteral("message"), QStringLiteral("jabber:client"));
    outer.set(QStringLiteral("from"), from).set(QStringLiteral("to"), me + QStringLiteral("/pc"));
    return outer.add(
        XmlElement(direction, QStringLiteral("urn:xmpp:carbons:2"))
            .add(XmlElement(QStringLiteral("forwarded"), QStringLiteral("urn:xmpp:forward:0")).add(inner)));
}

// An answer of the archive to query "q1", from `from`, wrapping `inner`
// kept at `stamp`.
XmlElement result(const QString &from, const XmlElement &inner, const QString &archiveId = QStringLiteral("a1"),
                  const QString &stamp = QStringLiteral("2024-05-15T09:30:00.000Z"))
{
    XmlElement outer(QStringLiteral("message"), QStringLiteral("jabber:client"));
    // An empty `from` leaves the attribute out, which gives the row where the server names no
    // sender.
    if (!from.isEmpty())
        outer.set(QStringLiteral("from"), from);
    outer.set(QStringLiteral("to"), me + QStringLiteral("/pc"));
    XmlElement forwarded(QStringLiteral("forwarded"), QStringLiteral("urn:xmpp:forward:0"));
    // The stamp sits beside the forwarded message and not in it. It is the moment the archive kept
    // the message, and sentAt is later compared with it.
    forwarded.add(
        XmlElement(QStringLiteral("delay"), QStringLiteral("urn:xmpp:delay")).set(QStringLiteral("stamp"), stamp));
    forwarded.add(inner);
    // Unlike the sender above, archiveId is set without a check for emptiness, and one row passes
    // an empty one on purpose.
    return outer.add(XmlElement(QStringLiteral("result"), QStringLiteral("urn:xmpp:mam:2"))
                         .set(QStringLiteral("queryid"), QStringLiteral("q1"))
                         .set(QStringLiteral("id"), archiveId)
                         .add(forwarded));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
// table for the slot of the same name. That slot then runs once for each row.
class TestChatStanzas : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the stanza and then the expected values, in the order the columns are added.
    // A value out of order lands in the wrong column or fails on its type.
    void aReceivedStanzaMeans_data()
    {
        QTest::addColumn<XmlElement>("stanza");
        QTest::addColumn<Kind>("kind");
        // The expected peer, meaning the other side of the chat. For the user's own messages this
        // is not the sender of the stanza.
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("stanzaId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refersTo");

        const QString full = peer + QStringLiteral("/phone");
        // Three ids compete here. The message's id attribute is m1, but the origin id o1 wins as
        // the id. The server's s1 goes to stanzaId, because its `by` names the user's own account.
        QTest::newRow("a message, its origin id first, the server's id kept")
            << msg(full)
                   .add(body(QStringLiteral("Salom")))
                   .add(el(QStringLiteral("origin-id"), QStringLiteral("urn:xmpp:sid:0"), QStringLiteral("o1")))
                   .add(el(QStringLiteral("stanza-id"), QStringLiteral("urn:xmpp:sid:0"), QStringLiteral("s1"))
                            .set(QStringLiteral("by"), me))
            << Kind::Message << peer << false << "o1"
            << "s1"
            << "Salom"
            << "";
        // Same element as above, but `by` names the peer, so s9 is dropped and stanzaId stays
        // empty. With no origin id, the id falls back to the attribute, m1.
        QTest::newRow("a server id claimed by a stranger is not believed")
            << msg(full)
                   .add(body(QStringLiteral("Salom")))
                   .add(el(QStringLiteral("stanza-id"), QStringLiteral("urn:xmpp:sid:0"), QStringLiteral("s9"))
                            .set(QStringLiteral("by"), peer))
            << Kind::Message << peer << false << "m1"
            << ""
            << "Salom"
            << "";
        // Two ids with different roles: m1 belongs to the receipt itself, and o1 is the delivered
        // message it refers to.
        QTest::newRow("a receipt") << msg(full).add(el(QStringLiteral("received"), QStringLiteral("urn:xmpp:receipts"),
                                                       QStringLiteral("o1")))
                                   << Kind::Receipt << peer << false << "m1"
                                   << ""
                                   << ""
                                   << "o1";
        QTest::newRow("a displayed marker")
            << msg(full).add(
                   el(QStringLiteral("displayed"), QStringLiteral("urn:xmpp:chat-markers:0"), QStringLiteral("o1")))
            << Kind::Displayed << peer << false << "m1"
            << ""
            << ""
            << "o1";
        // The correction has its own id, m2, and refersTo names the message whose text it
        // replaces, o1.
        QTest::newRow("a correction") << msg(full, QStringLiteral("m2"))
                                             .add(body(QStringLiteral("Salom!")))
                                             .add(el(QStringLiteral("replace"),
                                                     QStringLiteral("urn:xmpp:message-correct:0"),
                                                     QStringLiteral("o1")))
                                      << Kind::Correction << peer << false << "m2"
                                      << ""
                                      << "Salom!"
                                      << "o1";
        // In this form the target id is on the apply-to wrapper and the retract element inside has
        // none. The body is only for clients that don't know retractions, so the expected text is
        // empty although the stanza carries "fallback".
        QTest::newRow("a retraction, fastened")
            << msg(full, QStringLiteral("m3"))
                   .add(body(QStringLiteral("fallback")))
                   .add(el(QStringLiteral("apply-to"), QStringLiteral("urn:xmpp:fasten:0"), QStringLiteral("o1"))
                            .add(XmlElement(QStringLiteral("retract"), QStringLiteral("urn:xmpp:message-retract:0"))))
            << Kind::Retraction << peer << false << "m3"
            << ""
            << ""
            << "o1";
        // Here the target id is on the retract element itself, and the namespace ends in 1 instead
        // of 0. Both forms must give the same result.
        QTest::newRow("a retraction, newer form")
            << msg(full, QStringLiteral("m3"))
                   .add(el(QStringLiteral("retract"), QStringLiteral("urn:xmpp:message-retract:1"),
                           QStringLiteral("o1")))
            << Kind::Retraction << peer << false << "m3"
            << ""
            << ""
            << "o1";
        QTest::newRow("typing") << msg(full).add(XmlElement(QStringLiteral("composing"),
                                                            QStringLiteral("http://jabber.org/protocol/chatstates")))
                                << Kind::ChatState << peer << false << "m1"
                                << ""
                                << ""
                                << "";
        // A bounced message comes back under the id it was sent with. So m1 is expected in
        // refersTo, where the failed message can be found, and the id is empty because the error
        // is no message of its own.
        QTest::newRow("an error about a sent message")
            << msg(full).set(QStringLiteral("type"), QStringLiteral("error")) << Kind::Error << peer << false << ""
            << ""
            << ""
            << "m1";
        // Both the outer and the inner sender are the user, so the peer has to come from the inner
        // `to`. Taking it from the sender would file the message under the user's own chat.
        QTest::newRow("the user's own message from another device")
            << carbon(
                   me, QStringLiteral("sent"),
                   msg(me + QStringLiteral("/phone")).set(QStringLiteral("to"), full).add(body(QStringLiteral("Men"))))
            << Kind::Message << peer << true << "m1"
            << ""
            << "Men"
            << "";
        // The inner message comes from the peer, so the result is the same as if it had arrived
        // here directly: the peer is its sender and outgoing is false.
        QTest::newRow("a copy of a message to another device")
            << carbon(me, QStringLiteral("received"), msg(full).add(body(QStringLiteral("Senga")))) << Kind::Message
            << peer << false << "m1"
            << ""
            << "Senga"
            << "";
        // The inner message is built just like the genuine sent copy above, and only the outer
        // sender differs. If it were accepted, anyone could put words in the user's mouth.
        QTest::newRow("a copy forged by a stranger is ignored") << carbon(full, QStringLiteral("sent"),
                                                                          msg(me + QStringLiteral("/phone"))
                                                                              .set(QStringLiteral("to"), full)
                                                                              .add(body(QStringLiteral("Yolg'on"))))
                                                                << Kind::None << "" << false << ""
                                                                << ""
                                                                << ""
                                                                << "";
        // The sender is the user's own address, so this row can't pass merely because of the
        // sender check. It is the missing forwarded element that must lead to None.
        QTest::newRow("a copy with nothing inside is ignored")
            << msg(me).add(XmlElement(QStringLiteral("sent"), QStringLiteral("urn:xmpp:carbons:2"))) << Kind::None << ""
            << false << ""
            << ""
            << ""
            << "";
        // For Kind::None the test stops after comparing the kind, so the remaining values only
        // fill the columns.
        QTest::newRow("not a message") << XmlElement(QStringLiteral("presence")).set(QStringLiteral("from"), full)
                                       << Kind::None << "" << false << ""
                                       << ""
                                       << ""
                                       << "";
        // A missing sender stands for the user's own account, so the peer is `me`, yet outgoing is
        // false because the user didn't write it. The stanza has no id either, and the id stays
        // empty.
        QTest::newRow("a message with no sender is the user's server's")
            << XmlElement(QStringLiteral("message")).add(body(QStringLiteral("Xush kelibsiz"))) << Kind::Message << me
            << false << ""
            << ""
            << "Xush kelibsiz"
            << "";
        // Sender and recipient are both the user. The peer is `me` as in the row above, but here
        // the sender is named, which makes the message outgoing.
        QTest::newRow("what the user wrote to their own address is their own")
            << msg(me + QStringLiteral("/phone")).add(body(QStringLiteral("Eslatma"))) << Kind::Message << me << true
            << "m1"
            << ""
            << "Eslatma"
            << "";
        // The text is 50 characters over the limit. Exactly maxTextLength of them must remain, so
        // the message is shortened and not refused.
        QTest::newRow("an overlong text is cut to the limit")
            << msg(full).add(body(QString(MessageLimits::maxTextLength + 50, QLatin1Char('x')))) << Kind::Message
            << peer << false << "m1"
            << "" << QString(MessageLimits::maxTextLength, QLatin1Char('x')) << "";
    }

    void aReceivedStanzaMeans()
    {
        QFETCH(XmlElement, stanza);
        QFETCH(Kind, kind);
        // The second argument is the receiving account's own address, here with its resource. The
        // rows mostly name the bare address in `by` and in the carbons' sender, so parse() has to
        // compare without the resource.
        const Incoming in = parse(stanza, me + QStringLiteral("/pc"));
        QCOMPARE(in.kind, kind);
        if (kind == Kind::None)
            return;
        // QTEST compares with the column of the given name, so these strings must match the names
        // in the data slot.
        QTEST(in.peer, "from");
        QTEST(in.outgoing, "outgoing");
        QTEST(in.id, "id");
        QTEST(in.stanzaId, "stanzaId");
        QTEST(in.body, "text");
        QTEST(in.refersTo, "refersTo");
    }

    // What the archive answers: both directions of the user's chats, with the
    // archive's own id and time, believed only from the user's own archive.
    void anArchivedMessageMeans_data()
    {
        QTest::addColumn<XmlElement>("stanza");
        // Kept apart from the kind because archived() has two ways to say no. It returns nothing
        // for a stanza that is no archive answer, and a value of Kind::None for an answer that
        // must not be used.
        QTest::addColumn<bool>("isResult");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");

        const QString full = peer + QStringLiteral("/phone");
        const XmlElement theirs =
            msg(full)
                .add(body(QStringLiteral("Salom")))
                .add(el(QStringLiteral("origin-id"), QStringLiteral("urn:xmpp:sid:0"), QStringLiteral("o1")));
        // Has no origin id, so its expected id is the attribute m1, while `theirs` is known by o1.
        const XmlElement mine =
            msg(me + QStringLiteral("/phone")).set(QStringLiteral("to"), full).add(body(QStringLiteral("Men")));
        QTest::newRow("theirs, by its origin id")
            << result(me, theirs) << true << Kind::Message << peer << false << "o1"
            << "Salom";
        QTest::newRow("the user's own, to the other side")
            << result(me, mine) << true << Kind::Message << peer << true << "m1"
            << "Men";
        QTest::newRow("from the user's server, which names no sender")
            << result({}, theirs) << true << Kind::Message << peer << false << "o1"
            << "Salom";
        // An outgoing marker shows that the user read the peer's messages on another device. The
        // peer comes from `to`, as with the user's own messages.
        QTest::newRow("the user's own marker: read elsewhere")
            << result(me, msg(me + QStringLiteral("/phone"))
                              .set(QStringLiteral("to"), peer)
                              .add(el(QStringLiteral("displayed"), QStringLiteral("urn:xmpp:chat-markers:0"),
                                      QStringLiteral("o1"))))
            << true << Kind::Displayed << peer << true << "m1"
            << "";
        // Still recognised as an archive answer, hence true, but its content is thrown away
        // because the outer sender is not the user's account.
        QTest::newRow("an archive answer from a stranger is ignored")
            << result(full, theirs) << true << Kind::None << "" << false << ""
            << "";
        QTest::newRow("an answer with nothing inside is ignored")
            << XmlElement(QStringLiteral("message"))
                   .set(QStringLiteral("from"), me)
                   .add(XmlElement(QStringLiteral("result"), QStringLiteral("urn:xmpp:mam:2"))
                            .set(QStringLiteral("id"), QStringLiteral("a1")))
            << true << Kind::None << "" << false << ""
            << "";
        // Everything but the id is valid, so the empty id alone has to turn the answer down.
        QTest::newRow("an answer without an archive id is ignored")
            << result(me, theirs, QString()) << true << Kind::None << "" << false << ""
            << "";
        // The carbon names the user as its sender and would be accepted if it arrived live. Inside
        // an archive answer it must not be unwrapped a second time.
        QTest::newRow("a copy kept in the archive is not taken as the user's")
            << result(me, carbon(me, QStringLiteral("sent"), mine)) << true << Kind::None << "" << false << ""
            << "";
        QTest::newRow("a plain message is not an archive answer") << theirs << false << Kind::None << "" << false << ""
                                                                  << "";
    }

    void anArchivedMessageMeans()
    {
        QFETCH(XmlElement, stanza);
        QFETCH(bool, isResult);
        QFETCH(Kind, kind);
        const std::optional<Archived> a = archived(stanza, me + QStringLiteral("/pc"));
        // Checked before `a` is used, so a row that wrongly gives nothing fails here and is not
        // skipped by the return below.
        QCOMPARE(a.has_value(), isResult);
        if (!a)
            return;
        QCOMPARE(a->message.kind, kind);
        if (kind == Kind::None)
            return;
        // These four values are the same for every row that gets this far, since all of them use
        // the defaults of result(). None of the inner messages carries a stanza-id, so a1 in
        // stanzaId can only be the archive's id.
        QCOMPARE(a->queryId, QStringLiteral("q1"));
        QCOMPARE(a->archiveId, QStringLiteral("a1"));
        QCOMPARE(a->message.stanzaId, QStringLiteral("a1"));
        QCOMPARE(a->message.sentAt, QDateTime(QDate(2024, 5, 15), QTime(9, 30), Qt::UTC));
        QTEST(a->message.peer, "from");
        QTEST(a->message.outgoing, "outgoing");
        QTEST(a->message.id, "id");
        QTEST(a->message.body, "text");
    }

    // A reply reads back as the answer alone with its target, while a client
    // without replies sees the quote; an offset range that does not fit the
    // text leaves it whole.
    void aReplyReadsBackWithoutItsQuote()
    {
        // The emoji and the line break in the quoted text test how the quote's length is counted.
        // The quote "> Ertaga 🕙 da\n> kelasanmi?\n" has 27 code points but 28 UTF-16 units, so a
        // builder and a parser that counted differently would cut one place off.
        Outgoing o;
        o.to = peer;
        o.id = QStringLiteral("o7");
        o.body = QStringLiteral("Ha, albatta 👍");
        o.replyToId = QStringLiteral("o3");
        o.replyToJid = peer;
        o.quotedText = QStringLiteral("Ertaga 🕙 da\nkelasanmi?");
        XmlElement sent = message(o);
        QCOMPARE(sent.child(QStringLiteral("body"))->text,
                 QStringLiteral("> Ertaga 🕙 da\n> kelasanmi?\nHa, albatta 👍"));
        // Turns the stanza into one received from the peer, since parse() tells the two sides
        // apart by the sender.
        sent.set(QStringLiteral("from"), peer + QStringLiteral("/pc"));
        Incoming in = parse(sent, me);
        QCOMPARE(in.kind, Kind::Message);
        QCOMPARE(in.id, QStringLiteral("o7"));
        QCOMPARE(in.body, QStringLiteral("Ha, albatta 👍"));
        QCOMPARE(in.replyToId, QStringLiteral("o3"));
        QVERIFY(in.wantsReceipt && in.markable);

        // Moves the end of the quote's range far past the end of the text. The loop takes the
        // children by reference, so it changes `sent` itself.
        for (XmlElement &c : sent.children) {
            if (c.name == QStringLiteral("fallback"))
                c.children[0].set(QStringLiteral("end"), QStringLiteral("9999"));
        }
        in = parse(sent, me);
        // With a range that can't be right, the reader sees the quote along with the answer and
        // loses none of the text.
        QCOMPARE(in.body, sent.child(QStringLiteral("body"))->text);

        // The answered text unknown: a reply without a quote.
        o.quotedText.clear();
        // Without a quote there is no range to mark, so the fallback element is gone too. The
        // reply element stays and still names the answered message.
        sent = message(o);
        QCOMPARE(sent.child(QStringLiteral("body"))->text, o.body);
        QVERIFY(!sent.child(QStringLiteral("fallback")));
        QCOMPARE(sent.child(QStringLiteral("reply"))->attribute(QStringLiteral("id")), QStringLiteral("o3"));
        // An answer that begins with a zero-width no-break space keeps it,
        // and a quote with line breaks of any kind is cut where it ends.
        o.body = QStringLiteral("\uFEFFha");
        // "\r\n" and a lone "\r" must each count as one line break, and the control character,
        // which XML 1.0 can't carry, is dropped. The range must therefore be measured on the
        // cleaned quote: 6 + 7 + 8 = 21 characters, with the answer's U+FEFF right after them.
        o.quotedText = QStringLiteral("bir\r\nikki\rbeeps\x07");
        sent = message(o);
        sent.set(QStringLiteral("from"), peer + QStringLiteral("/pc"));
        QCOMPARE(sent.child(QStringLiteral("body"))->text, QStringLiteral("> bir\n> ikki\n> beeps\n\uFEFFha"));
        QCOMPARE(parse(sent, me).body, QStringLiteral("\uFEFFha"));
    }

    void whatThisClientSendsReadsBack()
    {
        // The roles are swapped in this test: the stanza comes from `me` and is parsed with `peer`
        // as the own address, so it is read as the other side would read it.
        const Incoming fix = parse(correction(peer, QStringLiteral("o8"), QStringLiteral("o7"), QStringLiteral("Yangi"))
                                       .set(QStringLiteral("from"), me + QStringLiteral("/pc")),
                                   peer);
        QCOMPARE(fix.kind, Kind::Correction);
        QCOMPARE(fix.refersTo, QStringLiteral("o7"));
        QCOMPARE(fix.body, QStringLiteral("Yangi"));
        const Incoming gone =
            parse(retraction(peer, QStringLiteral("o9"), QStringLiteral("o7")).set(QStringLiteral("from"), me), peer);
        QCOMPARE(gone.kind, Kind::Retraction);
        QCOMPARE(gone.refersTo, QStringLiteral("o7"));
        // Both states are checked because a stop must arrive as composing == false, or the other
        // side would go on showing that the user is typing.
        QCOMPARE(parse(chatState(peer, true).set(QStringLiteral("from"), me), peer).composing, true);
        QCOMPARE(parse(chatState(peer, false).set(QStringLiteral("from"), me), peer).composing, false);
        QCOMPARE(parse(receipt(peer, QStringLiteral("o7")).set(QStringLiteral("from"), me), peer).refersTo,
                 QStringLiteral("o7"));
        QCOMPARE(parse(displayed(peer, QStringLiteral("o7")).set(QStringLiteral("from"), me), peer).kind,
                 Kind::Displayed);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestChatStanzas)
#include "tst_chat_stanzas.moc"
