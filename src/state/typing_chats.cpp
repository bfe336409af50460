/*
 * Holds the typing set and lists it sorted, since QSet's own order is arbitrary.
 */
#include "state/typing_chats.h"

#include <algorithm>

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
