#include "state/typing_chats.h"

#include "state/app_container.h"

#include <algorithm>

TypingChats *TypingChats::create(QQmlEngine *, QJSEngine *)
{
    return AppContainer::exposeToQml(AppContainer::current()->typingChats());
}

void TypingChats::set(QSet<QString> next)
{
    m_state = std::move(next);
    emit stateChanged();
}

QStringList TypingChats::idList() const
{
    QStringList ids(m_state.begin(), m_state.end());
    std::sort(ids.begin(), ids.end());
    return ids;
}
