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
}

bool ForgottenChats::forgets(const QString &chatId, const QDateTime &time) const
{
    const auto it = m_upTo.constFind(chatId);
    return it != m_upTo.cend() && (!time.isValid() || time.toMSecsSinceEpoch() <= *it);
}

void ForgottenChats::forget(const QString &chatId, const QDateTime &upTo)
{
    if (!upTo.isValid())
        return;
    qint64 &at = m_upTo[chatId];
    at = qMax(at, upTo.toMSecsSinceEpoch());
}
