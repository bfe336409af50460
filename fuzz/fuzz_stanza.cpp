// What a server or a stranger sends, as the client reads it: any bytes as a
// stanza through the protocol library's parser, this client's bounded reader
// and the chat stanzas' readers, checking what they conclude, not only that
// they survive. And what the client itself sends, built from any text,
// written, parsed again and read back as it was typed.
#include "data/xmpp/chat_stanzas.h"
#include "data/xmpp/stanza_reader.h"
#include "data/xmpp/stanza_writer.h"
#include "data/xmpp/xmpp_namespaces.h"
#include "fuzz_input.h"
#include "models/message_limits.h"

#include <string>
#include <strophe.h>

namespace {

using ChatStanzas::Incoming;
const QString own = QStringLiteral("aziza@localhost");

xmpp_ctx_t *context()
{
    static xmpp_ctx_t *ctx = [] {
        xmpp_initialize();
        return xmpp_ctx_new(nullptr, nullptr);
    }();
    return ctx;
}

std::optional<XmlElement> parsed(const QByteArray &xml)
{
    xmpp_stanza_t *s = xmpp_stanza_new_from_string(context(), xml.constData());
    if (!s)
        return std::nullopt;
    std::optional<XmlElement> e = StanzaReader::read(s);
    xmpp_stanza_release(s);
    return e;
}

void checkBounds(const XmlElement &e, int depth, int &elements)
{
    FUZZ_CHECK(depth <= StanzaReader::maxDepth);
    FUZZ_CHECK(++elements <= StanzaReader::maxElements);
    for (const XmlElement &c : e.children)
        checkBounds(c, depth + 1, elements);
}

bool fromOwn(const XmlElement &stanza)
{
    const QString from = stanza.attribute(QStringLiteral("from"));
    return from.isEmpty() || ChatStanzas::bareJid(from) == own;
}

void checkMeaning(const Incoming &in)
{
    FUZZ_CHECK(in.body.size() <= MessageLimits::maxTextLength);
    if (in.kind == Incoming::Kind::None)
        return;
    // Someone's bare address, as the chat list keys it.
    FUZZ_CHECK(!in.peer.isEmpty());
    FUZZ_CHECK(!in.peer.contains(QLatin1Char('/')));
    FUZZ_CHECK(in.peer == in.peer.toLower());
}

void readStranger(const QByteArray &xml)
{
    const std::optional<XmlElement> e = parsed(xml);
    if (!e)
        return;
    int elements = 0;
    checkBounds(*e, 0, elements);

    const Incoming in = ChatStanzas::parse(*e, own + QStringLiteral("/pc"));
    checkMeaning(in);
    if (in.kind != Incoming::Kind::None) {
        // A copy of the user's messages is believed only from the user's own
        // address; nothing else claims to be the user.
        FUZZ_CHECK(!in.copy || fromOwn(*e));
        // A message is the user's own only as a copy or from the user's own address.
        FUZZ_CHECK(!in.outgoing || in.copy || fromOwn(*e));
        // The server's id is believed only from the user's own server.
        if (!in.stanzaId.isEmpty() && !in.copy) {
            bool vouched = false;
            for (const XmlElement &c : e->children) {
                vouched = vouched || (c.name == QStringLiteral("stanza-id") && c.ns() == XmppNs::stableIds &&
                                      ChatStanzas::bareJid(c.attribute(QStringLiteral("by"))) == own &&
                                      c.attribute(QStringLiteral("id")) == in.stanzaId);
            }
            FUZZ_CHECK(vouched);
        }
    }
    if (const std::optional<ChatStanzas::Archived> a = ChatStanzas::archived(*e, own)) {
        checkMeaning(a->message);
        if (a->message.kind != Incoming::Kind::None) {
            // Only the user's own archive writes the user's history.
            FUZZ_CHECK(fromOwn(*e));
            FUZZ_CHECK(!a->archiveId.isEmpty() && a->message.stanzaId == a->archiveId);
        }
    }
}

// A message and a reply to it, as the user typed them: the other side reads
// the text that was typed (as XML carries it), without the quote.
void sendAndReadBack(FuzzInput &in, uint8_t mode)
{
    ChatStanzas::Outgoing o;
    o.to = QStringLiteral("bekzod@localhost");
    o.id = in.part();
    if (mode & 2) {
        o.replyToId = in.part();
        o.replyToJid = o.to;
        o.quotedText = in.part();
    }
    o.body = in.rest(mode >> 2);
    XmlElement stanza = ChatStanzas::message(o);
    stanza.set(QStringLiteral("from"), own + QStringLiteral("/pc"));
    xmpp_stanza_t *s = StanzaWriter::write(context(), stanza);
    char *text = nullptr;
    size_t length = 0;
    const int rendered = xmpp_stanza_to_text(s, &text, &length);
    xmpp_stanza_release(s);
    FUZZ_CHECK(rendered == XMPP_EOK);
    const QByteArray xml(text, qsizetype(length));
    xmpp_free(context(), text);

    const std::optional<XmlElement> back = parsed(xml);
    FUZZ_CHECK(back.has_value());
    const Incoming got = ChatStanzas::parse(*back, o.to);
    FUZZ_CHECK(got.kind == Incoming::Kind::Message);
    FUZZ_CHECK(got.peer == own);
    const QString typed = XmlElement::carried(o.body);
    FUZZ_CHECK(got.body == typed.left(MessageLimits::maxTextLength));
    if (!o.replyToId.isEmpty()) {
        // An attribute's tabs and line breaks are read as spaces.
        QString id = XmlElement::carried(o.replyToId);
        id.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        FUZZ_CHECK(got.replyToId == id);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t mode = in.byte();
    if (mode & 1) {
        sendAndReadBack(in, mode);
        return 0;
    }
    // Text as the network brings it: the parser stops at a zero byte.
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size > 0 ? size - 1 : 0));
    readStranger(QByteArray(rest.constData()));
    return 0;
}
