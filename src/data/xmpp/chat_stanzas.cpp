/*
 * Builds the stanzas this client sends in a chat and sorts received ones into a single Incoming.
 * The builders start from a common message element and add the children that give it its meaning;
 * parse looks for the same children in a fixed order, where the first match decides the kind.
 * archived unwraps an archive result, hands the inner message to parse and then corrects what only
 * the archive knows. Addresses are compared after bareJid, so resource and case don't matter. The
 * functions share no changing state.
 */
#include "data/xmpp/chat_stanzas.h"

#include "data/xmpp/xmpp_namespaces.h"
#include "models/message_limits.h"

namespace ChatStanzas {

namespace {

const QString id = QStringLiteral("id");
const QString to = QStringLiteral("to");

// The id is left out when empty, as it is for receipts, markers and chat states.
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
    return XmlElement(QStringLiteral("origin-id"), XmppNs::stableIds).set(id, messageId);
}

QString cut(const QString &text)
{
    return text.size() > MessageLimits::maxTextLength ? text.left(MessageLimits::maxTextLength) : text;
}

// Where code point `n` of a text starts, in UTF-16 units; -1 past its end.
qsizetype unitOf(const QString &text, qsizetype n)
{
    // Walks the text one code point at a time, a surrogate pair counting as one step of two units.
    // For an emoji followed by "a", n = 1 gives 2, n = 2 gives 3, and n = 3 gives -1. A negative n
    // skips the loop and gives -1 as well.
    qsizetype at = 0;
    for (; n > 0; --n) {
        if (at >= text.size())
            return -1;
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
    }
    return n < 0 ? -1 : at;
}

// The body without the quote a reply carries for clients that lack replies.
QString withoutFallback(const XmlElement &m, const QString &body)
{
    // Only a fallback marked as standing in for a reply is cut, and the first one with a body
    // range decides. Other fallbacks, such as the one a retraction carries, leave the text alone.
    for (const XmlElement &f : m.children) {
        if (f.name != QStringLiteral("fallback") || f.ns() != XmppNs::fallback ||
            f.attribute(QStringLiteral("for")) != XmppNs::reply)
            continue;
        const XmlElement *range = f.child(QStringLiteral("body"));
        if (!range)
            continue;
        bool okStart = false, okEnd = false;
        const int start = range->attribute(QStringLiteral("start")).toInt(&okStart);
        const int end = range->attribute(QStringLiteral("end")).toInt(&okEnd);
        // Offsets count code points; a text whose range does not fit is kept whole.
        const qsizetype from = okStart ? unitOf(body, start) : -1;
        const qsizetype to = okEnd ? unitOf(body, end) : -1;
        // Also catches a range that ends before it starts. A range from 0 to 10 on "> hi\n> yo\n"
        // followed by "ok" leaves "ok".
        if (from < 0 || to < from)
            return body;
        return body.left(from) + body.mid(to);
    }
    return body;
}

// When the server kept the stanza this element wraps, if it says.
QDateTime stampOf(const XmlElement &e)
{
    // The result is invalid both when there is no delay element and when its stamp can't be read,
    // so callers test isValid rather than presence.
    const XmlElement *delay = e.child(QStringLiteral("delay"), XmppNs::delay);
    return delay ? QDateTime::fromString(delay->attribute(QStringLiteral("stamp")), Qt::ISODateWithMs) : QDateTime();
}

} // namespace

QString bareJid(const QString &jid)
{
    // What jid.section('/', 0, 0) gives, without splitting out every part;
    // the rare shapes where it might differ (nothing before the slash) ask it.
    const qsizetype slash = jid.indexOf(QLatin1Char('/'));
    // "Ann@Host/Phone" becomes "ann@host"; an empty address or one that starts with a slash
    // becomes empty, which parse takes as having no peer.
    if (jid.isEmpty() || slash == 0)
        return jid.section(QLatin1Char('/'), 0, 0).toLower();
    return (slash < 0 ? jid : jid.left(slash)).toLower();
}

XmlElement message(const Outgoing &o)
{
    XmlElement m = chat(o.to, o.id);
    // Built from the texts as they will arrive, so that the quote's range
    // counts what the other side gets.
    QString body = XmlElement::carried(o.body);
    // The reply element is sent even when the answered text is unknown; only the quote below
    // depends on that text.
    if (!o.replyToId.isEmpty())
        m.add(XmlElement(QStringLiteral("reply"), XmppNs::reply).set(to, o.replyToJid).set(id, o.replyToId));
    // A quote for clients without replies, when the answered text is known:
    // an empty one would only show them a stray "> ".
    if (!o.replyToId.isEmpty() && !o.quotedText.isEmpty()) {
        QString quote;
        for (const QString &line : XmlElement::carried(o.quotedText).split(QLatin1Char('\n')))
            quote += QStringLiteral("> ") + line + QLatin1Char('\n');
        body = quote + body;
        // Counted in code points because that is what the receiving side's offsets mean; size()
        // would count an emoji twice and cut into the answer. Each quoted line adds its "> " and
        // line break: "hi\nyo" makes a quote of 10.
        const qsizetype quoteLength = quote.toUcs4().size();
        m.add(XmlElement(QStringLiteral("fallback"), XmppNs::fallback)
                  .set(QStringLiteral("for"), XmppNs::reply)
                  .add(XmlElement(QStringLiteral("body"))
                           .set(QStringLiteral("start"), QStringLiteral("0"))
                           .set(QStringLiteral("end"), QString::number(quoteLength))));
    }
    // Put in last, once the quote is known, but placed first among the children.
    m.children.prepend(XmlElement(QStringLiteral("body")).withText(body));
    // The same id goes out twice, on the stanza and as the origin id, which parse prefers when it
    // reads a message back.
    m.add(originId(o.id));
    m.add(XmlElement(QStringLiteral("request"), XmppNs::receipts));
    m.add(XmlElement(QStringLiteral("markable"), XmppNs::markers));
    m.add(XmlElement(QStringLiteral("active"), XmppNs::chatStates));
    return m;
}

XmlElement receipt(const QString &recipient, const QString &messageId)
{
    return chat(recipient).add(XmlElement(QStringLiteral("received"), XmppNs::receipts).set(id, messageId));
}

XmlElement displayed(const QString &recipient, const QString &messageId)
{
    // The store hint asks servers to keep the marker, so that the user's other devices can learn
    // of it later. Chat states ask for the opposite, being worthless once the moment has passed.
    return chat(recipient)
        .add(XmlElement(QStringLiteral("displayed"), XmppNs::markers).set(id, messageId))
        .add(XmlElement(QStringLiteral("store"), XmppNs::hints));
}

XmlElement chatState(const QString &recipient, bool composing)
{
    return chat(recipient)
        .add(XmlElement(composing ? QStringLiteral("composing") : QStringLiteral("paused"), XmppNs::chatStates))
        .add(XmlElement(QStringLiteral("no-store"), XmppNs::hints));
}

XmlElement correction(const QString &recipient, const QString &newId, const QString &replacesId, const QString &body)
{
    // The correction is a message with an id of its own; the id it replaces goes only into the
    // replace element. The body is the whole new text, not a difference.
    return chat(recipient, newId)
        .add(XmlElement(QStringLiteral("body")).withText(body))
        .add(XmlElement(QStringLiteral("replace"), XmppNs::correction).set(id, replacesId))
        .add(originId(newId));
}

XmlElement retraction(const QString &recipient, const QString &newId, const QString &messageId)
{
    // The body is for clients that don't know retractions. parse tests for the retraction before
    // it looks at the body, so this text never shows up as a message there.
    return chat(recipient, newId)
        .add(XmlElement(QStringLiteral("apply-to"), XmppNs::fasten)
                 .set(id, messageId)
                 .add(XmlElement(QStringLiteral("retract"), XmppNs::retract0)))
        .add(XmlElement(QStringLiteral("fallback"), XmppNs::fallback))
        .add(XmlElement(QStringLiteral("body"))
                 .withText(QStringLiteral("This person attempted to retract a previous message, but it's "
                                          "unsupported by your client.")))
        .add(XmlElement(QStringLiteral("store"), XmppNs::hints))
        .add(originId(newId));
}

Incoming parse(const XmlElement &stanza, const QString &ownJid)
{
    using Kind = Incoming::Kind;
    // Starts as kind None, and each early return hands back what was filled in so far. A caller
    // has to look at kind first, as peer or copy may be set on a stanza that means nothing here.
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
        const XmlElement *carbon = stanza.child(direction, XmppNs::carbons);
        if (!carbon)
            continue;
        // Only the user's own server copies the user's messages; anyone else
        // sending one is putting words in someone's mouth.
        if (sender != own)
            return in;
        const XmlElement *forwarded = carbon->child(QStringLiteral("forwarded"), XmppNs::forward);
        // From here on m is the inner message and the wrapper is done with, so ids, type and
        // children are those of the copied message. A wrapper without a message inside stays kind
        // None.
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
    // The peer is the other side whichever way the message went. A sent copy takes the inner
    // recipient, a received copy the inner sender, and a direct message the sender worked out
    // above. For a note to oneself, that is the user's own address.
    in.peer =
        in.outgoing ? bareJid(m->attribute(to)) : (in.copy ? bareJid(m->attribute(QStringLiteral("from"))) : sender);
    if (in.peer.isEmpty())
        return in;

    // Has to come before the content checks: an error may carry back the children of the stanza
    // that failed, and would otherwise pass for a message or receipt. Its id is that of the failed
    // stanza, so it goes into refersTo and in.id stays empty.
    if (m->attribute(QStringLiteral("type")) == QStringLiteral("error")) {
        in.kind = Kind::Error;
        in.refersTo = m->attribute(id);
        return in;
    }

    const XmlElement *origin = m->child(QStringLiteral("origin-id"), XmppNs::stableIds);
    in.id = origin && !origin->attribute(id).isEmpty() ? origin->attribute(id) : m->attribute(id);
    // Anyone can write a stanza-id into a message, so only one given in the name of the user's own
    // address counts.
    for (const XmlElement &c : m->children) {
        if (c.name == QStringLiteral("stanza-id") && c.ns() == XmppNs::stableIds &&
            bareJid(c.attribute(QStringLiteral("by"))) == own)
            in.stanzaId = c.attribute(id);
    }
    in.sentAt = stampOf(*m);

    // From here the order decides. Receipts, markers and retractions are tested before the body
    // because they may come with one meant for other clients, and chat states after it because an
    // ordinary message carries "active" along with its text.
    if (const XmlElement *r = m->child(QStringLiteral("received"), XmppNs::receipts)) {
        in.kind = Kind::Receipt;
        in.refersTo = r->attribute(id);
        return in;
    }
    if (const XmlElement *d = m->child(QStringLiteral("displayed"), XmppNs::markers)) {
        in.kind = Kind::Displayed;
        in.refersTo = d->attribute(id);
        return in;
    }
    const XmlElement *fasten = m->child(QStringLiteral("apply-to"), XmppNs::fasten);
    if (fasten && fasten->child(QStringLiteral("retract"), XmppNs::retract0)) {
        in.kind = Kind::Retraction;
        in.refersTo = fasten->attribute(id);
        return in;
    }
    // The newer form names the message on the retract element itself, where the older one above
    // names it on the wrapper.
    if (const XmlElement *r = m->child(QStringLiteral("retract"), XmppNs::retract1)) {
        in.kind = Kind::Retraction;
        in.refersTo = r->attribute(id);
        return in;
    }

    const XmlElement *body = m->child(QStringLiteral("body"));
    if (body) {
        // The quote is removed before the text is shortened, since its range counts from the start
        // of the full body.
        in.body = cut(withoutFallback(*m, body->text));
        // A correction returns before the receipt and marker requests are read, so those flags
        // stay false for it.
        if (const XmlElement *replace = m->child(QStringLiteral("replace"), XmppNs::correction)) {
            in.kind = Kind::Correction;
            in.refersTo = replace->attribute(id);
            return in;
        }
        in.kind = Kind::Message;
        if (const XmlElement *reply = m->child(QStringLiteral("reply"), XmppNs::reply))
            in.replyToId = reply->attribute(id);
        in.wantsReceipt = m->child(QStringLiteral("request"), XmppNs::receipts) != nullptr;
        in.markable = m->child(QStringLiteral("markable"), XmppNs::markers) != nullptr;
        return in;
    }
    if (m->child(QStringLiteral("composing"), XmppNs::chatStates)) {
        in.kind = Kind::ChatState;
        in.composing = true;
        return in;
    }
    // These states all mean that the peer isn't typing, so composing keeps its default of false
    // and they aren't told apart.
    for (const QString &state :
         {QStringLiteral("paused"), QStringLiteral("active"), QStringLiteral("inactive"), QStringLiteral("gone")}) {
        if (m->child(state, XmppNs::chatStates)) {
            in.kind = Kind::ChatState;
            return in;
        }
    }
    return in;
}

std::optional<Archived> archived(const XmlElement &stanza, const QString &ownJid)
{
    // No value means the stanza is something else and can be handled as usual. A value of kind
    // None means it was an archive result with nothing to show.
    if (stanza.name != QStringLiteral("message"))
        return std::nullopt;
    const XmlElement *result = stanza.child(QStringLiteral("result"), XmppNs::mam);
    if (!result)
        return std::nullopt;
    Archived a;
    const QString own = bareJid(ownJid);
    const QString from = stanza.attribute(QStringLiteral("from"));
    // Only the user's own archive answers the user's queries; a result from
    // anyone else would plant words in the history.
    if (!from.isEmpty() && bareJid(from) != own)
        return a;
    const XmlElement *forwarded = result->child(QStringLiteral("forwarded"), XmppNs::forward);
    const XmlElement *inner = forwarded ? forwarded->child(QStringLiteral("message")) : nullptr;
    a.archiveId = result->attribute(id);
    if (!inner || a.archiveId.isEmpty())
        return a;
    a.queryId = result->attribute(QStringLiteral("queryid"));
    a.message = parse(*inner, own);
    // The ids are kept although the message is dropped, so the caller can still match the result
    // to its query and page on past it. A copy is refused because the archive holds messages
    // directly, not wrapped a second time.
    if (a.message.kind == Incoming::Kind::None || a.message.kind == Incoming::Kind::Error || a.message.copy)
        return Archived{a.queryId, a.archiveId, {}};
    // The archive keeps both directions: what the user wrote is from the
    // user's own address, to the other side.
    if (bareJid(inner->attribute(QStringLiteral("from"))) == own) {
        a.message.outgoing = true;
        a.message.peer = bareJid(inner->attribute(to));
        if (a.message.peer.isEmpty())
            return Archived{a.queryId, a.archiveId, {}};
    }
    // Replaces any stanza-id found inside the message, so the id stored with it is the one a later
    // query can go on from.
    a.message.stanzaId = a.archiveId;
    // The stamp on the forwarded wrapper wins over a delay within the message. Without a readable
    // one, the time found by parse stays, and may be invalid.
    const QDateTime kept = stampOf(*forwarded);
    if (kept.isValid())
        a.message.sentAt = kept;
    return a;
}

XmlElement subscription(const QString &to, const QString &type)
{
    // The attribute names are spelled out because the parameter to hides the constant of that
    // name. The type is sent as given, unchecked.
    return XmlElement(QStringLiteral("presence")).set(QStringLiteral("to"), to).set(QStringLiteral("type"), type);
}

} // namespace ChatStanzas
