#pragma once

#include "data/xmpp/xml_element.h"

typedef struct _xmpp_ctx_t xmpp_ctx_t;
typedef struct _xmpp_stanza_t xmpp_stanza_t;

// This client's plain element as the protocol library's stanza, every text
// as XML can carry it (XmlElement::carried).
namespace StanzaWriter {

// The caller releases it.
xmpp_stanza_t *write(xmpp_ctx_t *ctx, const XmlElement &e);

} // namespace StanzaWriter
