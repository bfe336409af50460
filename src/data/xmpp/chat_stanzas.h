#pragma once

#include "data/xmpp/xml_element.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The stanzas of one-to-one chat: the ones this client sends, and what a
// received one means. Pure functions, so every rule about strangers' input
// lives here and is tested without a server.
namespace ChatStanzas {

// Addresses: "name@server/resource" → "name@server".
QString bareJid(const QString &jid);

// ---- sent

struct Outgoing
{
    QString to; // a bare address
    QString id; // the client's own id, also sent as the origin id
    QString body;
    QString replyToId;  // empty: not a reply
    QString replyToJid; // whose message it answers
    QString quotedText; // the answered text, for clients without replies
};
XmlElement message(const Outgoing &m);
XmlElement receipt(const QString &to, const QString &messageId);
XmlElement displayed(const QString &to, const QString &messageId);
XmlElement chatState(const QString &to, bool composing);
XmlElement correction(const QString &to, const QString &newId, const QString &replacesId, const QString &body);
XmlElement retraction(const QString &to, const QString &newId, const QString &messageId);
// A presence subscription's step towards `to`: "subscribe", "subscribed", "unsubscribed".
XmlElement subscription(const QString &to, const QString &type);

// ---- received

struct Incoming
{
    enum class Kind { None, Message, Receipt, Displayed, ChatState, Correction, Retraction, Error };
    Kind kind = Kind::None;
    QString peer;          // the other side's bare address
    bool outgoing = false; // the user's own, sent from another device
    bool copy = false;     // a carbon copy: never answered with receipts or markers
    QString id;            // the sender's id for the message (origin id first)
    QString stanzaId;      // the user's server's id for it, when it gave one
    QString body;
    QString replyToId;
    bool wantsReceipt = false;
    bool markable = false;
    bool composing = false;
    QString refersTo; // the message a receipt, marker, correction or retraction is about
    QDateTime sentAt; // from a delay stamp; invalid when sent just now
};
// `ownJid` is the user's bare address: copies and server ids are believed
// only from it.
Incoming parse(const XmlElement &stanza, const QString &ownJid);

// One message of the user's archive, sent in answer to a query.
struct Archived
{
    QString queryId;   // the query it answers
    QString archiveId; // the server's id for it: where a later query goes on from
    // As if received, with its direction and the time the server kept it;
    // kind None when it is nothing to show (or not from the user's own archive).
    Incoming message;
};
// Nothing when the stanza is not an archive's answer at all.
std::optional<Archived> archived(const XmlElement &stanza, const QString &ownJid);

} // namespace ChatStanzas
