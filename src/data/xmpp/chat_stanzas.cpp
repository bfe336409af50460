#include "data/xmpp/chat_stanzas.h"

#include "models/message_limits.h"

namespace ChatStanzas {

namespace {

const QString nsReceipts = QStringLiteral("urn:xmpp:receipts");
const QString nsMarkers = QStringLiteral("urn:xmpp:chat-markers:0");
const QString nsChatStates = QStringLiteral("http://jabber.org/protocol/chatstates");
const QString nsHints = QStringLiteral("urn:xmpp:hints");
const QString nsIds = QStringLiteral("urn:xmpp:sid:0");
const QString nsCorrect = QStringLiteral("urn:xmpp:message-correct:0");
const QString nsFasten = QStringLiteral("urn:xmpp:fasten:0");
const QString nsRetract0 = QStringLiteral("urn:xmpp:message-retract:0");
const QString nsRetract1 = QStringLiteral("urn:xmpp:message-retract:1");
const QString nsReply = QStringLiteral("urn:xmpp:reply:0");
const QString nsFallback = QStringLiteral("urn:xmpp:fallback:0");
const QString nsCarbons = QStringLiteral("urn:xmpp:carbons:2");
const QString nsForward = QStringLiteral("urn:xmpp:forward:0");
const QString nsDelay = QStringLiteral("urn:xmpp:delay");

const QString id = QStringLiteral("id");
const QString to = QStringLiteral("to");

XmlElement chat(const QString &recipient, const QString &messageId = {})
{
    XmlElement m(QStringLiteral("message"));
    m.set(to, recipient).set(QStringLiteral("type"), QStringLiteral("chat"));
    if (!messageId.isEmpty())
        m.set(id, messageId);
    return m;
}

XmlElement originId(const QString &messageId)
{
    return XmlElement(QStringLiteral("origin-id"), nsIds).set(id, messageId);
}

QString cut(const QString &text)
{
    return text.size() > MessageLimits::maxTextLength ? text.left(MessageLimits::maxTextLength) : text;
}

// The body without the quote a reply carries for clients that lack replies.
QString withoutFallback(const XmlElement &m, const QString &body)
{
    for (const XmlElement &f : m.children) {
        if (f.name != QStringLiteral("fallback") || f.ns() != nsFallback ||
            f.attribute(QStringLiteral("for")) != nsReply)
            continue;
        const XmlElement *range = f.child(QStringLiteral("body"));
        if (!range)
            continue;
        bool okStart = false, okEnd = false;
        const int start = range->attribute(QStringLiteral("start")).toInt(&okStart);
        const int end = range->attribute(QStringLiteral("end")).toInt(&okEnd);
        // Offsets count code points; a text whose range does not fit is kept whole.
        const QList<uint> points = body.toUcs4();
        if (!okStart || !okEnd || start < 0 || end < start || end > points.size())
            return body;
        QList<uint> kept = points.mid(0, start) + points.mid(end);
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
    }
    return body;
}

} // namespace

QString bareJid(const QString &jid)
{
    return jid.section(QLatin1Char('/'), 0, 0).toLower();
}

XmlElement message(const Outgoing &o)
{
    XmlElement m = chat(o.to, o.id);
    QString body = o.body;
    if (!o.replyToId.isEmpty())
        m.add(XmlElement(QStringLiteral("reply"), nsReply).set(to, o.replyToJid).set(id, o.replyToId));
    // A quote for clients without replies, when the answered text is known:
    // an empty one would only show them a stray "> ".
    if (!o.replyToId.isEmpty() && !o.quotedText.isEmpty()) {
        QString quote;
        for (const QString &line : o.quotedText.split(QLatin1Char('\n')))
            quote += QStringLiteral("> ") + line + QLatin1Char('\n');
        body = quote + body;
        const qsizetype quoteLength = quote.toUcs4().size();
        m.add(XmlElement(QStringLiteral("fallback"), nsFallback)
                  .set(QStringLiteral("for"), nsReply)
                  .add(XmlElement(QStringLiteral("body"))
                           .set(QStringLiteral("start"), QStringLiteral("0"))
                           .set(QStringLiteral("end"), QString::number(quoteLength))));
    }
    m.children.prepend(XmlElement(QStringLiteral("body")).withText(body));
    m.add(originId(o.id));
    m.add(XmlElement(QStringLiteral("request"), nsReceipts));
    m.add(XmlElement(QStringLiteral("markable"), nsMarkers));
    m.add(XmlElement(QStringLiteral("active"), nsChatStates));
    return m;
}

XmlElement receipt(const QString &recipient, const QString &messageId)
{
    return chat(recipient).add(XmlElement(QStringLiteral("received"), nsReceipts).set(id, messageId));
}

XmlElement displayed(const QString &recipient, const QString &messageId)
{
    return chat(recipient)
        .add(XmlElement(QStringLiteral("displayed"), nsMarkers).set(id, messageId))
        .add(XmlElement(QStringLiteral("store"), nsHints));
}

XmlElement chatState(const QString &recipient, bool composing)
{
    return chat(recipient)
        .add(XmlElement(composing ? QStringLiteral("composing") : QStringLiteral("paused"), nsChatStates))
        .add(XmlElement(QStringLiteral("no-store"), nsHints));
}

XmlElement correction(const QString &recipient, const QString &newId, const QString &replacesId, const QString &body)
{
    return chat(recipient, newId)
        .add(XmlElement(QStringLiteral("body")).withText(body))
        .add(XmlElement(QStringLiteral("replace"), nsCorrect).set(id, replacesId))
        .add(originId(newId));
}

XmlElement retraction(const QString &recipient, const QString &newId, const QString &messageId)
{
    return chat(recipient, newId)
        .add(XmlElement(QStringLiteral("apply-to"), nsFasten)
                 .set(id, messageId)
                 .add(XmlElement(QStringLiteral("retract"), nsRetract0)))
        .add(XmlElement(QStringLiteral("fallback"), QStringLiteral("urn:xmpp:fallback:0")))
        .add(XmlElement(QStringLiteral("body"))
                 .withText(QStringLiteral("This person attempted to retract a previous message, but it's "
                                          "unsupported by your client.")))
        .add(XmlElement(QStringLiteral("store"), nsHints))
        .add(originId(newId));
}

Incoming parse(const XmlElement &stanza, const QString &ownJid)
{
    using Kind = Incoming::Kind;
    Incoming in;
    if (stanza.name != QStringLiteral("message"))
        return in;
    const QString own = bareJid(ownJid);
    const QString from = stanza.attribute(QStringLiteral("from"));
    // A message without a sender comes from the user's own server, on the
    // user's behalf.
    const QString sender = from.isEmpty() ? own : bareJid(from);

    const XmlElement *m = &stanza;
    for (const QString &direction : {QStringLiteral("sent"), QStringLiteral("received")}) {
        const XmlElement *carbon = stanza.child(direction, nsCarbons);
        if (!carbon)
            continue;
        // Only the user's own server copies the user's messages; anyone else
        // sending one is putting words in someone's mouth.
        if (sender != own)
            return in;
        const XmlElement *forwarded = carbon->child(QStringLiteral("forwarded"), nsForward);
        m = forwarded ? forwarded->child(QStringLiteral("message")) : nullptr;
        if (!m)
            return in;
        in.copy = true;
        in.outgoing = direction == QStringLiteral("sent");
    }
    // What the user writes to their own address (saved messages) comes
    // back to them as it went: their own.
    if (!in.copy && !from.isEmpty() && sender == own)
        in.outgoing = true;
    in.peer =
        in.outgoing ? bareJid(m->attribute(to)) : (in.copy ? bareJid(m->attribute(QStringLiteral("from"))) : sender);
    if (in.peer.isEmpty())
        return in;

    if (m->attribute(QStringLiteral("type")) == QStringLiteral("error")) {
        in.kind = Kind::Error;
        in.refersTo = m->attribute(id);
        return in;
    }

    const XmlElement *origin = m->child(QStringLiteral("origin-id"), nsIds);
    in.id = origin && !origin->attribute(id).isEmpty() ? origin->attribute(id) : m->attribute(id);
    for (const XmlElement &c : m->children) {
        if (c.name == QStringLiteral("stanza-id") && c.ns() == nsIds &&
            bareJid(c.attribute(QStringLiteral("by"))) == own)
            in.stanzaId = c.attribute(id);
    }
    if (const XmlElement *delay = m->child(QStringLiteral("delay"), nsDelay))
        in.sentAt = QDateTime::fromString(delay->attribute(QStringLiteral("stamp")), Qt::ISODateWithMs);

    if (const XmlElement *r = m->child(QStringLiteral("received"), nsReceipts)) {
        in.kind = Kind::Receipt;
        in.refersTo = r->attribute(id);
        return in;
    }
    if (const XmlElement *d = m->child(QStringLiteral("displayed"), nsMarkers)) {
        in.kind = Kind::Displayed;
        in.refersTo = d->attribute(id);
        return in;
    }
    const XmlElement *fasten = m->child(QStringLiteral("apply-to"), nsFasten);
    if (fasten && fasten->child(QStringLiteral("retract"), nsRetract0)) {
        in.kind = Kind::Retraction;
        in.refersTo = fasten->attribute(id);
        return in;
    }
    if (const XmlElement *r = m->child(QStringLiteral("retract"), nsRetract1)) {
        in.kind = Kind::Retraction;
        in.refersTo = r->attribute(id);
        return in;
    }

    const XmlElement *body = m->child(QStringLiteral("body"));
    if (body) {
        in.body = cut(withoutFallback(*m, body->text));
        if (const XmlElement *replace = m->child(QStringLiteral("replace"), nsCorrect)) {
            in.kind = Kind::Correction;
            in.refersTo = replace->attribute(id);
            return in;
        }
        in.kind = Kind::Message;
        if (const XmlElement *reply = m->child(QStringLiteral("reply"), nsReply))
            in.replyToId = reply->attribute(id);
        in.wantsReceipt = m->child(QStringLiteral("request"), nsReceipts) != nullptr;
        in.markable = m->child(QStringLiteral("markable"), nsMarkers) != nullptr;
        return in;
    }
    if (m->child(QStringLiteral("composing"), nsChatStates)) {
        in.kind = Kind::ChatState;
        in.composing = true;
        return in;
    }
    for (const QString &state :
         {QStringLiteral("paused"), QStringLiteral("active"), QStringLiteral("inactive"), QStringLiteral("gone")}) {
        if (m->child(state, nsChatStates)) {
            in.kind = Kind::ChatState;
            return in;
        }
    }
    return in;
}

} // namespace ChatStanzas
