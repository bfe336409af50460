#pragma once

#include "data/xmpp/xml_element.h"

#include <QStringList>
#include <optional>

// What this client tells others it can do (service discovery, XEP-0030), and
// the short form of it in every presence (entity capabilities, XEP-0115): a
// server that learns from it that pictures are wanted sends a contact's new
// picture as it is published. Only what the client really handles is named.
namespace ClientFeatures {

// Where the capabilities' node points: the product's site.
inline const QString node = QStringLiteral("https://parlavo.uz");

struct Identity
{
    QString category;
    QString type;
    QString lang = {};
    QString name = {};
};

Identity identity();
// Every feature, in the order the verification string sorts them.
QStringList features();
// The verification string of XEP-0115 §5.1 over `identities` and `features`
// (SHA-1, base64), without extended forms.
QString verification(QList<Identity> identities, QStringList features);
// This client's own verification string.
QString ownVerification();
// The available presence, carrying the capabilities.
XmlElement presence();
// The answer to a disco#info or ping request, or none when `iq` is neither:
// a disco#info for another node than this client's is refused.
std::optional<XmlElement> answer(const XmlElement &iq);

} // namespace ClientFeatures
