/*
 * Decides whether a message counts as deleted from two records: a time limit per chat and a set of
 * ids per chat. Stored marks pass through the same merging methods as new deletions, so an answer
 * that comes late adds to what was marked meanwhile and replaces nothing.
 */
#include "state/forgotten_chats.h"

#include "data/store/message_store.h"

void ForgottenChats::load(MessageStore &store)
{
    std::weak_ptr<ForgottenChats *> self = m_self;
    store.loadForgotten([self](QHash<QString, QDateTime> kept) {
        const std::shared_ptr<ForgottenChats *> alive = self.lock();
        if (!alive)
            return;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            (*alive)->forget(it.key(), it.value());
    });
    store.loadForgottenMessages([self](const QList<ForgottenMessage> &kept) {
        const std::shared_ptr<ForgottenChats *> alive = self.lock();
        if (!alive)
            return;
        for (const ForgottenMessage &f : kept)
            (*alive)->forgetMessage(f.chatId, f.id, f.serverId);
    });
}

bool ForgottenChats::forgets(const QString &chatId, const QDateTime &time) const
{
    const auto it = m_upTo.constFind(chatId);
    // The limit is inclusive: at 5000 ms, a message of 5000 is covered and one of 5001 is not.
    // Without a valid time there is nothing to compare, so the chat's entry alone decides.
    return it != m_upTo.cend() && (!time.isValid() || time.toMSecsSinceEpoch() <= *it);
}

void ForgottenChats::forget(const QString &chatId, const QDateTime &upTo)
{
    if (!upTo.isValid())
        return;
    // A new entry starts at 0, and the limit only rises: 3000 arriving after 5000 leaves 5000.
    qint64 &at = m_upTo[chatId];
    at = qMax(at, upTo.toMSecsSinceEpoch());
}

bool ForgottenChats::forgets(const Message &message) const
{
    if (forgets(message.chatId, message.time))
        return true;
    const auto it = m_messages.constFind(message.chatId);
    return it != m_messages.cend() && (it->contains(message.id) || (message.serverId && !message.serverId->isEmpty() &&
                                                                    it->contains(*message.serverId)));
}

void ForgottenChats::forgetMessage(const Message &message)
{
    forgetMessage(message.chatId, message.id, message.serverId);
}

void ForgottenChats::forgetMessage(const QString &chatId, const QString &id, const std::optional<QString> &serverId)
{
    if (chatId.isEmpty() || id.isEmpty())
        return;
    QSet<QString> &ids = m_messages[chatId];
    ids.insert(id);
    if (serverId && !serverId->isEmpty())
        ids.insert(*serverId);
}

Chat ForgottenChats::withoutForgotten(const Chat &chat) const
{
    if (chat.lastMessage.id.isEmpty() || !forgets(chat.lastMessage))
        return chat;
    // Only the copy loses its last message; its other fields stay as they came.
    Chat out = chat;
    out.lastMessage = Message{};
    return out;
}
