#pragma once

// Small synchronous wrappers over the message store's callbacks, for tests
// and benchmarks that run it on a real event loop.

#include "data/store/message_store.h"

#include <QTest>
#include <functional>
#include <optional>

namespace StoreTest {

template <typename T> T await(const std::function<void(std::function<void(T)>)> &call)
{
    std::optional<T> result;
    call([&](T value) { result = std::move(value); });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 30000))
        qFatal("the store never answered");
    return std::move(*result);
}

inline QList<Chat> chats(MessageStore &s)
{
    return await<QList<Chat>>([&](auto done) { s.loadChats(done); });
}

inline QList<PvUser> contacts(MessageStore &s)
{
    return await<QList<PvUser>>([&](auto done) { s.loadContacts(done); });
}

inline MessagePage newest(MessageStore &s, const QString &chatId, int limit)
{
    return await<MessagePage>([&](auto done) { s.loadNewest(chatId, limit, done); });
}

inline MessagePage before(MessageStore &s, const QString &chatId, const QString &id, int limit)
{
    return await<MessagePage>([&](auto done) { s.loadBefore(chatId, id, limit, done); });
}

inline std::optional<Message> message(MessageStore &s, const QString &chatId, const QString &id)
{
    return await<std::optional<Message>>([&](auto done) { s.loadMessage(chatId, id, done); });
}

// The whole history of a chat, oldest first, walked page by page.
inline QList<Message> history(MessageStore &s, const QString &chatId, int pageSize = 1000)
{
    MessagePage page = newest(s, chatId, pageSize);
    QList<Message> all = page.messages;
    while (page.moreBefore && !all.isEmpty()) {
        page = before(s, chatId, all.first().id, pageSize);
        all = page.messages + all;
    }
    return all;
}

// Runs one command and waits for its answer: whether it was stored.
inline bool stored(const std::function<void(MessageStore::Done)> &command)
{
    return await<bool>([&](auto done) { command(done); });
}

inline Message message(const QString &chatId, const QString &id, qint64 ms, const QString &text,
                       const QString &sender = QStringLiteral("u1"))
{
    Message m;
    m.id = id;
    m.chatId = chatId;
    m.senderId = sender;
    m.text = text;
    m.time = QDateTime::fromMSecsSinceEpoch(ms);
    m.status = MessageStatus::Read;
    return m;
}

inline PvUser person(const QString &id, const QString &first)
{
    PvUser u;
    u.id = id;
    u.firstName = first;
    u.phone = QStringLiteral("+998 90 000 00 00");
    return u;
}

} // namespace StoreTest
