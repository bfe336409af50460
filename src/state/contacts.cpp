/*
 * Keeps people in one hash by id; put() fills it and signals, while user() and find() read it and
 * differ only in what a miss returns.
 */
#include "state/contacts.h"

PvUser Contacts::user(const QString &id) const
{
    const auto it = m_users.constFind(id);
    return it != m_users.cend() ? *it : stranger(id);
}

std::optional<PvUser> Contacts::find(const QString &id) const
{
    const auto it = m_users.constFind(id);
    if (it == m_users.cend())
        return std::nullopt;
    return *it;
}

void Contacts::put(const PvUser &user)
{
    if (user.id.isEmpty())
        return;
    auto it = m_users.find(user.id);
    // An equal record emits nothing, so watchers aren't woken for it.
    if (it != m_users.end() && *it == user)
        return;
    m_users.insert(user.id, user);
    emit changed(user.id);
}

PvUser Contacts::stranger(const QString &id)
{
    PvUser u;
    u.id = id;
    u.firstName = id;
    u.isMe = false;
    return u;
}
