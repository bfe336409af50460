#pragma once

#include "data/xmpp/xml_element.h"

#include <optional>

typedef struct _xmpp_stanza_t xmpp_stanza_t;

// The protocol library's parsed stanza as this client's plain element,
// within bounds a stranger cannot push past.
namespace StanzaReader {

// Deeper than any stanza of the protocol: what lies below is left out.
constexpr int maxDepth = 32;
// More than any stanza of the protocol holds: such a stanza is not read.
constexpr int maxElements = 50000;
constexpr qsizetype maxTextBytes = 1024 * 1024; // texts and attribute values, as UTF-8

// Nothing when the stanza holds more than the bounds allow.
std::optional<XmlElement> read(xmpp_stanza_t *stanza);

} // namespace StanzaReader
