#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>

class MessageStore;

// The chats the user deleted on this device, each with the time of the
// newest message it had then. A server keeps those messages and offers them
// again (its chat list, history, a late copy); whatever is not newer stays
// deleted. Read from the store when the account starts, so it holds before
// the server can say anything.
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

private:
    QHash<QString, qint64> m_upTo;
    // Whoever loads is gone before the store answers: the answer finds nothing.
    std::shared_ptr<ForgottenChats *> m_self = std::make_shared<ForgottenChats *>(this);
};
