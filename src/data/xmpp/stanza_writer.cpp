/*
 * Builds a libstrophe stanza tree from an XmlElement by recursion, cleaning names, attributes and
 * text on the way. An element's own text goes in before its children, whatever order they once
 * had.
 */
#include "data/xmpp/stanza_writer.h"

#include <strophe.h>

namespace StanzaWriter {

namespace {

QByteArray text(const QString &s)
{
    return XmlElement::carried(s).toUtf8();
}

} // namespace

xmpp_stanza_t *write(xmpp_ctx_t *ctx, const XmlElement &e)
{
    xmpp_stanza_t *s = xmpp_stanza_new(ctx);
    xmpp_stanza_set_name(s, text(e.name).constData());
    for (const auto &[k, v] : e.attributes)
        xmpp_stanza_set_attribute(s, text(k).constData(), text(v).constData());
    if (!e.text.isEmpty()) {
        xmpp_stanza_t *t = xmpp_stanza_new(ctx);
        const QByteArray bytes = text(e.text);
        xmpp_stanza_set_text_with_size(t, bytes.constData(), size_t(bytes.size()));
        // The 0 means no extra reference is taken: the parent owns the child, so releasing the
        // root frees the whole tree.
        xmpp_stanza_add_child_ex(s, t, 0);
    }
    for (const XmlElement &c : e.children)
        xmpp_stanza_add_child_ex(s, write(ctx, c), 0);
    return s;
}

} // namespace StanzaWriter
