// The contact requests side of XmppBackend: someone the user never asked for
// wants to see the user's presence, and waits for the user's answer.
#include "data/xmpp/chat_stanzas.h"
#include "data/xmpp/xmpp_backend.h"
#include "models/chat_address.h"

void XmppBackend::onSubscription(const XmlElement &stanza)
{
    const QString type = stanza.attribute(QStringLiteral("type"));
    const QString jid = XmppPeople::bareAddress(stanza.attribute(QStringLiteral("from")));
    if (jid.isEmpty() || jid == m_ownJid)
        return;
    if (type == QStringLiteral("unsubscribe")) {
        // They took it back.
        endRequest(jid);
        return;
    }
    // A request from someone wanted was approved with the presence itself.
    if (type != QStringLiteral("subscribe") || m_people.wanted(jid))
        return;
    if (m_requests.approved(jid)) {
        // Let in before (the server should have said so itself): the same
        // answer again, and nothing to ask the user.
        m_link.send(ChatStanzas::subscription(jid, QStringLiteral("subscribed")));
        return;
    }
    const PendingRequests::Added added = m_requests.add(jid);
    if (!added.dropped.isEmpty())
        emit contactRequestEnded(added.dropped);
    if (added.isNew)
        emit contactRequested(m_people.person(jid));
}

void XmppBackend::applyRosterItem(const XmlElement &item)
{
    if (const std::optional<PvUser> u = m_people.applyRosterItem(item))
        emit contactChanged(*u);
    const QString jid = XmppPeople::bareAddress(item.attribute(QStringLiteral("jid")));
    if (jid.isEmpty())
        return;
    const QString subscription = item.attribute(QStringLiteral("subscription"));
    const bool approved = subscription == QStringLiteral("from") || subscription == QStringLiteral("both");
    m_requests.setApproved(jid, approved);
    // Let in on another device, or taken out of the roster there (which
    // declines a request too).
    if (approved || subscription == QStringLiteral("remove"))
        endRequest(jid);
}

void XmppBackend::endRequest(const QString &jid)
{
    if (m_requests.remove(jid))
        emit contactRequestEnded(jid);
}

void XmppBackend::requestsConfirmed()
{
    for (const QString &jid : m_requests.dropUnconfirmed())
        emit contactRequestEnded(jid);
}

void XmppBackend::answerContactRequest(const QString &address, bool accept)
{
    const QString jid = ChatAddress::normalized(address);
    if (!m_requests.contains(jid))
        return;
    if (accept) {
        // Into the roster, approved, and asked for their presence in turn.
        addContact(jid);
        return;
    }
    endRequest(jid);
    sendOrHold(ChatStanzas::subscription(jid, QStringLiteral("unsubscribed")));
}

void XmppBackend::sendOrHold(const XmlElement &stanza)
{
    // Offline it waits for the connection, in order with the rest.
    if (m_connection == Connection::Online)
        m_link.send(stanza);
    else
        m_outbox.append(stanza);
}
