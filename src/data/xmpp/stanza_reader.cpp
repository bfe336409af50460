#include "data/xmpp/stanza_reader.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <strophe.h>
#include <unordered_map>

namespace StanzaReader {

namespace {

// A text that begins with U+FEFF keeps it: it is part of the text here, not
// a mark of the encoding (QString::fromUtf8 would drop it).
QString utf8(const char *text, size_t length)
{
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(text, qsizetype(length)));
    }
    return QString::fromUtf8(text, qsizetype(length));
}

// Element names, attribute names, namespaces and the addresses of the two
// sides come again in every stanza of a burst: each is decoded once and
// shared after, which spares most of a stanza's allocations. The table is
// bounded, so a stranger's names cannot make it grow, and it lives as long as
// the process: what it hands out are views of its own texts, so a copy costs
// no reference count. Counted copies would have this thread and the one that
// reads and frees the stanzas fight over the same counters, stanza by stanza.
class Shared
{
public:
    static constexpr size_t maxEntries = 512;
    static constexpr size_t maxLength = 96;

    QString text(const char *s, size_t length)
    {
        if (length == 0 || length > maxLength)
            return utf8(s, length);
        const auto found = m_known.find(std::string_view(s, length));
        if (found != m_known.end())
            return found->second.view;
        QString made = utf8(s, length);
        if (m_known.size() >= maxEntries)
            return made;
        Entry &e = m_known.emplace(std::string(s, length), Entry{std::move(made), {}}).first->second;
        e.view = QString::fromRawData(e.kept.constData(), e.kept.size());
        return e.view;
    }

    // Held for the whole of one stanza: the table is the process's, and
    // connections on different threads may read at once.
    std::mutex lock;

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry
    {
        QString kept; // owns the text, never let go
        QString view; // handed out
    };
    // Nodes stay put as the table grows, so the views stay valid.
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> m_known;
};

Shared &shared()
{
    // Never destroyed: views of its texts may be held anywhere until the end.
    static Shared *const table = new Shared;
    return *table;
}

// Attribute values worth sharing: the rest (ids, times) differ each time.
bool repeats(std::string_view key)
{
    return key == "xmlns" || key == "from" || key == "to" || key == "type" || key == "by";
}

struct Budget
{
    int elements = maxElements;
    qsizetype bytes = maxTextBytes;

    // The text's length, or nothing once the bytes are spent.
    std::optional<size_t> take(const char *text)
    {
        const size_t length = text ? std::strlen(text) : 0;
        bytes -= qsizetype(length);
        return bytes >= 0 ? std::optional(length) : std::nullopt;
    }
};

bool fill(xmpp_stanza_t *s, XmlElement &e, int depth, Budget &budget, Shared &table)
{
    const char *name = xmpp_stanza_get_name(s) ? xmpp_stanza_get_name(s) : "";
    const std::optional<size_t> nameLength = budget.take(name);
    if (--budget.elements < 0 || !nameLength)
        return false;
    e.name = table.text(name, *nameLength);
    const int count = xmpp_stanza_get_attribute_count(s);
    QVarLengthArray<const char *, 16> pairs(qsizetype(2 * count));
    const int filled = xmpp_stanza_get_attributes(s, pairs.data(), 2 * count);
    e.attributes.reserve(filled / 2);
    for (int k = 0; k + 1 < filled; k += 2) {
        const char *key = pairs[k], *value = pairs[k + 1];
        const std::optional<size_t> keyLength = budget.take(key), valueLength = budget.take(value);
        if (!keyLength || !valueLength)
            return false;
        const bool common = repeats(std::string_view(key, *keyLength));
        e.attributes.append(
            {table.text(key, *keyLength), common ? table.text(value, *valueLength) : utf8(value, *valueLength)});
    }
    for (xmpp_stanza_t *c = xmpp_stanza_get_children(s); c; c = xmpp_stanza_get_next(c)) {
        if (xmpp_stanza_is_text(c)) {
            const char *text = xmpp_stanza_get_text_ptr(c);
            const std::optional<size_t> length = budget.take(text);
            if (!length)
                return false;
            e.text += utf8(text ? text : "", *length);
        } else if (xmpp_stanza_is_tag(c) && depth < maxDepth) {
            e.children.append(XmlElement());
            if (!fill(c, e.children.last(), depth + 1, budget, table))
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
    if (!stanza || !xmpp_stanza_is_tag(stanza))
        return std::nullopt;
    Shared &table = shared();
    const std::lock_guard<std::mutex> held(table.lock);
    if (!fill(stanza, e, 0, budget, table))
        return std::nullopt;
    return e;
}

} // namespace StanzaReader
