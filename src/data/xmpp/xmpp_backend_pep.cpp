// What the server publishes (XEP-0163) for XmppBackend: contacts' new
// pictures as they publish them, and the name the user gave themselves.
#include "data/xmpp/xmpp_backend.h"
#include "data/xmpp/xmpp_namespaces.h"

namespace {

XmlElement ownQuery(const QString &ownJid, XmlElement payload)
{
    return XmlElement(QStringLiteral("iq"))
        .set(QStringLiteral("type"), QStringLiteral("get"))
        .set(QStringLiteral("to"), ownJid)
        .add(std::move(payload));
}

QString nameFrom(const XmlElement *e)
{
    return e ? XmppPeople::oneLineName(e->text) : QString();
}

// The newest item's payload of an event's items: a server sends one at a time.
const XmlElement *newestPayload(const XmlElement &items, const QString &name, const QString &ns)
{
    const XmlElement *payload = nullptr;
    for (const XmlElement &item : items.children) {
        if (item.name == QStringLiteral("item"))
            payload = item.child(name, ns);
    }
    return payload;
}

} // namespace

bool XmppBackend::onPepEvent(const XmlElement &message)
{
    const XmlElement *event = message.child(QStringLiteral("event"), XmppNs::pubsubEvent);
    if (!event)
        return false;
    const XmlElement *items = event->child(QStringLiteral("items"));
    if (!items)
        return true;
    const QString from = message.attribute(QStringLiteral("from"));
    const QString node = items->attribute(QStringLiteral("node"));
    if (node == XmppNs::nick) {
        // Only the user's own, as their server tells of it; contacts' nicknames
        // name nobody here (the roster's names do).
        if (!from.contains(QLatin1Char('/')) && XmppPeople::bareAddress(from) == m_ownJid)
            onOwnNick(*items);
        return true;
    }
    if (node != XmppNs::avatarMetadata)
        return true;
    const XmlElement *metadata = newestPayload(*items, QStringLiteral("metadata"), XmppNs::avatarMetadata);
    if (!metadata)
        return true;
    const XmppPeople::Presence p = m_people.applyAvatarMetadata(from, *metadata);
    if (p.changed)
        emit contactChanged(*p.changed);
    if (!p.fetchAvatar.isEmpty())
        wantAvatar(XmppPeople::bareAddress(from), p.fetchAvatar);
    return true;
}

void XmppBackend::askOwnName()
{
    // The nickname they published (XEP-0172) first, then their vCard.
    ask({Query::Kind::OwnNick},
        ownQuery(m_ownJid, XmlElement(QStringLiteral("pubsub"), XmppNs::pubsub)
                               .add(XmlElement(QStringLiteral("items"))
                                        .set(QStringLiteral("node"), XmppNs::nick)
                                        .set(QStringLiteral("max_items"), QStringLiteral("1")))));
}

void XmppBackend::onOwnNick(const XmlElement &items)
{
    const QString name = nameFrom(newestPayload(items, QStringLiteral("nick"), XmppNs::nick));
    // Taken down, or emptied: the next name in line.
    if (name.isEmpty())
        askOwnName();
    else
        emit ownNameChanged(name);
}

void XmppBackend::onOwnName(Query::Kind kind, const XmlElement &answer, bool ok)
{
    QString name;
    if (kind == Query::Kind::OwnNick) {
        const XmlElement *pubsub = ok ? answer.child(QStringLiteral("pubsub"), XmppNs::pubsub) : nullptr;
        const XmlElement *items = pubsub ? pubsub->child(QStringLiteral("items")) : nullptr;
        const XmlElement *item = items ? items->child(QStringLiteral("item")) : nullptr;
        name = nameFrom(item ? item->child(QStringLiteral("nick"), XmppNs::nick) : nullptr);
        if (name.isEmpty()) {
            ask({Query::Kind::OwnCard}, ownQuery(m_ownJid, XmlElement(QStringLiteral("vCard"), XmppNs::vcard)));
            return;
        }
    } else {
        const XmlElement *card = ok ? answer.child(QStringLiteral("vCard"), XmppNs::vcard) : nullptr;
        name = nameFrom(card ? card->child(QStringLiteral("FN")) : nullptr);
        if (name.isEmpty())
            name = nameFrom(card ? card->child(QStringLiteral("NICKNAME")) : nullptr);
    }
    // A server that knows no name for them: the address names them.
    if (name.isEmpty())
        name = m_ownJid.section(QLatin1Char('@'), 0, 0);
    emit ownNameChanged(name);
}
