#pragma once

#include "models/chat.h"
#include "models/message.h"

#include <QList>
#include <QString>
#include <functional>

// The one data source of the messenger. Every operation answers
// asynchronously, on the UI thread, through its callback; a callback may be
// empty when the caller does not wait.
class ChatRepository
{
public:
    virtual ~ChatRepository() = default;

    virtual void getChats(std::function<void(QList<Chat>)> done) = 0;
    // Oldest first; empty for a chat the repository has no list for.
    virtual void getMessages(const QString &chatId, std::function<void(QList<Message>)> done) = 0;
    // Keeps a message the client made (its id is the client's own).
    virtual void sendMessage(const Message &message, std::function<void(Message)> done) = 0;
    // Keeps a message that arrived from someone else.
    virtual void receiveMessage(const Message &) {}
    virtual void editMessage(const QString &chatId, const QString &messageId, const QString &text,
                             std::function<void()> done) = 0;
    virtual void deleteMessage(const QString &chatId, const QString &messageId, std::function<void()> done) = 0;
};
