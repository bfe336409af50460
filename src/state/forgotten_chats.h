#pragma once

#include "models/chat.h"
#include "models/message.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class MessageStore;

// The chats the user deleted on this device, each with the time of the
// newest message it had then, and the single messages deleted here. A server
// keeps those messages and offers them again (its chat list, history, a
// catch-up, a late copy); whatever is not newer stays deleted, and a message
// deleted by itself stays so under either of its ids. Read from the store
// when the account starts, so it holds before the server can say anything.
class ForgottenChats
{
public:
    ForgottenChats() = default;
    ForgottenChats(const ForgottenChats &) = delete;
    ForgottenChats &operator=(const ForgottenChats &) = delete;

    // Merges what the store keeps, once it answers.
    void load(MessageStore &store);
    // Whether a message of this time in this chat went with its deletion (any
    // time, for a chat deleted without a time).
    bool forgets(const QString &chatId, const QDateTime &time) const;
    void forget(const QString &chatId, const QDateTime &upTo);

    // Whether the message went with its chat, or was deleted by itself (known
    // by its own id or by the server's).
    bool forgets(const Message &message) const;
    // The message alone; the store keeps the same mark (MessageStore::forgetMessage).
    void forgetMessage(const Message &message);
    // The chat as a server's list brings it, without its last message when
    // that one was deleted here.
    Chat withoutForgotten(const Chat &chat) const;

private:
    void forgetMessage(const QString &chatId, const QString &id, const std::optional<QString> &serverId);

    QHash<QString, qint64> m_upTo;
    // Per chat, the ids (the message's and the server's) of its deleted messages.
    QHash<QString, QSet<QString>> m_messages;
    // Whoever loads is gone before the store answers: the answer finds nothing.
    std::shared_ptr<ForgottenChats *> m_self = std::make_shared<ForgottenChats *>(this);
};
