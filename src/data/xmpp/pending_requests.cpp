/*
 * Keeps the waiting requests in arrival order, with a second set marking those the current session
 * has not yet repeated. After newSession() fills that set, add() and remove() clear marks, and
 * dropUnconfirmed() removes what is left.
 */
#include "data/xmpp/pending_requests.h"

PendingRequests::Added PendingRequests::add(const QString &jid)
{
    // Cleared before the duplicate check, because a repeated request is what confirms it.
    m_unconfirmed.remove(jid);
    if (jid.isEmpty() || m_order.contains(jid))
        return {};
    Added out{.isNew = true};
    if (m_order.size() >= maxPending) {
        out.dropped = m_order.takeFirst();
        m_unconfirmed.remove(out.dropped);
    }
    m_order.append(jid);
    return out;
}

bool PendingRequests::remove(const QString &jid)
{
    m_unconfirmed.remove(jid);
    return m_order.removeOne(jid);
}

QStringList PendingRequests::dropUnconfirmed()
{
    QStringList gone;
    for (const QString &jid : std::as_const(m_order)) {
        if (m_unconfirmed.contains(jid))
            gone.append(jid);
    }
    // Removed in a second pass, so that m_order does not change while it is walked.
    for (const QString &jid : std::as_const(gone))
        m_order.removeOne(jid);
    m_unconfirmed.clear();
    return gone;
}

void PendingRequests::setApproved(const QString &jid, bool approved)
{
    if (approved)
        m_approved.insert(jid);
    else
        m_approved.remove(jid);
}
