#pragma once

// Helpers for tests that talk to their own chat server through backends.

#include "data/xmpp/xmpp_backend.h"
#include "platform/clock.h"
#include "platform/qt_scheduler.h"
#include "support/hostile_server.h"
#include "support/prosody_server.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace XmppTest {

inline XmppAccount account(const ProsodyServer &server, const QString &name)
{
    XmppAccount a;
    a.jid = name + QStringLiteral("@localhost");
    a.password = QStringLiteral("parol-") + name;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.port();
    a.caFile = server.certificateFile();
    return a;
}

// The one account a hostile server of the test's own knows.
inline XmppAccount account(const HostileServer &server)
{
    XmppAccount a;
    a.jid = QStringLiteral("aziza@localhost");
    a.password = QStringLiteral("parol");
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.port();
    a.caFile = server.certificateFile();
    return a;
}

// Whether the person was ever reported online in a spy of contactChanged.
inline bool everOnline(const QSignalSpy &spy, const QString &id)
{
    for (const QList<QVariant> &args : spy) {
        const PvUser u = args.at(0).value<PvUser>();
        if (u.id == id && u.isOnline)
            return true;
    }
    return false;
}

inline Message outgoing(const QString &id, const QString &to, const QString &text)
{
    Message m;
    m.id = id;
    m.chatId = to;
    m.senderId = QStringLiteral("me");
    m.text = text;
    m.time = QDateTime::currentDateTime();
    return m;
}

// Online, and the server has taken the session's presence and carbons.
inline bool online(XmppBackend &b)
{
    return QTest::qWaitFor([&] { return b.connection() == Backend::Connection::Online && b.settled(); }, 20000);
}

// The statuses reported for one message, in order.
inline QList<MessageStatus> statusesOf(const QSignalSpy &spy, const QString &id)
{
    QList<MessageStatus> out;
    for (const QList<QVariant> &args : spy) {
        if (args.at(1).toString() == id)
            out << args.at(3).value<MessageStatus>();
    }
    return out;
}

// Every message one side got, live or caught up from the archive, in order.
struct Arrivals
{
    QSignalSpy live;
    QSignalSpy caughtUp;
    explicit Arrivals(XmppBackend &b) : live(&b, &Backend::messageReceived), caughtUp(&b, &Backend::messagesCaughtUp) {}
    QList<Message> all() const
    {
        QList<Message> out;
        for (const QList<QVariant> &args : live)
            out << args.at(0).value<Message>();
        for (const QList<QVariant> &args : caughtUp)
            out << args.at(0).value<QList<Message>>();
        return out;
    }
    int count(const QString &id) const
    {
        int n = 0;
        for (const Message &m : all())
            n += m.id == id ? 1 : 0;
        return n;
    }
    std::optional<Message> find(const QString &id) const
    {
        for (const Message &m : all()) {
            if (m.id == id)
                return m;
        }
        return std::nullopt;
    }
};

// How many times each message is in `reader`'s archive of the chat with
// `chatId`: a backend of a run of its own knows nothing, and counts each copy
// the server kept. Empty when the archive could not be read.
inline QHash<QString, int> copiesInArchive(const XmppAccount &reader, const QString &chatId)
{
    SystemClock clock;
    QtScheduler scheduler;
    XmppBackend b(reader, clock, scheduler);
    b.start();
    if (!online(b))
        return {};
    QSignalSpy page(&b, &Backend::historyPage);
    b.requestHistory(chatId, {}, 250);
    if (!QTest::qWaitFor([&] { return !page.isEmpty(); }, 10000))
        return {};
    QHash<QString, int> copies;
    for (const Message &m : page.first().at(2).value<QList<Message>>())
        ++copies[m.id];
    return copies;
}

} // namespace XmppTest
