#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The contact requests of one account that wait for the user's answer, by
// address, oldest first. Anyone may send one, as often and from as many
// addresses as they like: each address is held once, and only the newest
// `maxPending`. Nothing is kept between runs: the server tells the pending
// ones again on every new session, and those it no longer tells are over
// (answered or withdrawn while this device was away).
//
// Also who already sees the user's presence (the roster says "from" or
// "both"): a request of theirs is answered at once, never asked again.
class PendingRequests
{
public:
    static constexpr int maxPending = 100;

    struct Added
    {
        // Not pending before: the user is to be told.
        bool isNew = false;
        // The oldest request, let go to make room.
        QString dropped = {};
    };

    Added add(const QString &jid);
    // True when it was pending.
    bool remove(const QString &jid);
    bool contains(const QString &jid) const { return m_order.contains(jid); }
    const QStringList &all() const { return m_order; }

    // A new session begins: each request stands only once the server tells it again.
    void newSession() { m_unconfirmed = QSet<QString>(m_order.cbegin(), m_order.cend()); }
    // The server has told everything still pending: the rest are removed and returned.
    QStringList dropUnconfirmed();

    // As the roster tells it: whether this person may see the user's presence.
    void setApproved(const QString &jid, bool approved);
    bool approved(const QString &jid) const { return m_approved.contains(jid); }

private:
    QStringList m_order;
    QSet<QString> m_unconfirmed;
    QSet<QString> m_approved;
};
