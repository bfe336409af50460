#pragma once

#include <QString>

// Every XML namespace this client reads or writes, named once: a misspelt
// one fails silently (the element is simply not found), so none is typed twice.
namespace XmppNs {

// The stream and its set-up.
inline const QString tls = QStringLiteral("urn:ietf:params:xml:ns:xmpp-tls");
inline const QString stanzaErrors = QStringLiteral("urn:ietf:params:xml:ns:xmpp-stanzas");
inline const QString registerFeature = QStringLiteral("http://jabber.org/features/iq-register");
inline const QString registration = QStringLiteral("jabber:iq:register");

// Requests and their answers.
inline const QString roster = QStringLiteral("jabber:iq:roster");
inline const QString ping = QStringLiteral("urn:xmpp:ping");
inline const QString mam = QStringLiteral("urn:xmpp:mam:2");
inline const QString dataForms = QStringLiteral("jabber:x:data");
inline const QString resultSets = QStringLiteral("http://jabber.org/protocol/rsm");

// What a chat message carries.
inline const QString receipts = QStringLiteral("urn:xmpp:receipts");
inline const QString markers = QStringLiteral("urn:xmpp:chat-markers:0");
inline const QString chatStates = QStringLiteral("http://jabber.org/protocol/chatstates");
inline const QString hints = QStringLiteral("urn:xmpp:hints");
inline const QString stableIds = QStringLiteral("urn:xmpp:sid:0");
inline const QString correction = QStringLiteral("urn:xmpp:message-correct:0");
inline const QString fasten = QStringLiteral("urn:xmpp:fasten:0");
inline const QString retract0 = QStringLiteral("urn:xmpp:message-retract:0");
inline const QString retract1 = QStringLiteral("urn:xmpp:message-retract:1");
inline const QString reply = QStringLiteral("urn:xmpp:reply:0");
inline const QString fallback = QStringLiteral("urn:xmpp:fallback:0");
inline const QString carbons = QStringLiteral("urn:xmpp:carbons:2");
inline const QString forward = QStringLiteral("urn:xmpp:forward:0");
inline const QString delay = QStringLiteral("urn:xmpp:delay");

// What the client can do, and what people publish.
inline const QString discoInfo = QStringLiteral("http://jabber.org/protocol/disco#info");
inline const QString caps = QStringLiteral("http://jabber.org/protocol/caps");
inline const QString pubsub = QStringLiteral("http://jabber.org/protocol/pubsub");
inline const QString pubsubEvent = QStringLiteral("http://jabber.org/protocol/pubsub#event");
inline const QString avatarData = QStringLiteral("urn:xmpp:avatar:data");
inline const QString avatarMetadata = QStringLiteral("urn:xmpp:avatar:metadata");
inline const QString nick = QStringLiteral("http://jabber.org/protocol/nick");
inline const QString vcard = QStringLiteral("vcard-temp");

} // namespace XmppNs
