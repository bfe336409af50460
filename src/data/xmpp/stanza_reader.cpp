#include "data/xmpp/stanza_reader.h"

#include <QStringDecoder>
#include <cstring>
#include <strophe.h>
#include <vector>

namespace StanzaReader {

namespace {

// A text that begins with U+FEFF keeps it: it is part of the text here, not
// a mark of the encoding.
QString utf8(const char *text)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text));
}

struct Budget
{
    int elements = maxElements;
    qsizetype bytes = maxTextBytes;

    bool take(const char *text)
    {
        bytes -= text ? qsizetype(std::strlen(text)) : 0;
        return bytes >= 0;
    }
};

bool fill(xmpp_stanza_t *s, XmlElement &e, int depth, Budget &budget)
{
    if (--budget.elements < 0 || !budget.take(xmpp_stanza_get_name(s)))
        return false;
    e.name = utf8(xmpp_stanza_get_name(s));
    const int count = xmpp_stanza_get_attribute_count(s);
    std::vector<const char *> pairs(size_t(2 * count));
    const int filled = xmpp_stanza_get_attributes(s, pairs.data(), 2 * count);
    for (int k = 0; k + 1 < filled; k += 2) {
        if (!budget.take(pairs[size_t(k)]) || !budget.take(pairs[size_t(k + 1)]))
            return false;
        e.attributes.append({utf8(pairs[size_t(k)]), utf8(pairs[size_t(k + 1)])});
    }
    for (xmpp_stanza_t *c = xmpp_stanza_get_children(s); c; c = xmpp_stanza_get_next(c)) {
        if (xmpp_stanza_is_text(c)) {
            const char *text = xmpp_stanza_get_text_ptr(c);
            if (!budget.take(text))
                return false;
            e.text += utf8(text);
        } else if (xmpp_stanza_is_tag(c) && depth < maxDepth) {
            e.children.append(XmlElement());
            if (!fill(c, e.children.last(), depth + 1, budget))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<XmlElement> read(xmpp_stanza_t *stanza)
{
    XmlElement e;
    Budget budget;
    if (!stanza || !xmpp_stanza_is_tag(stanza) || !fill(stanza, e, 0, budget))
        return std::nullopt;
    return e;
}

} // namespace StanzaReader
