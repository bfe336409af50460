#include "data/xmpp/xmpp_people.h"

#include "data/xmpp/xmpp_namespaces.h"
#include "models/chat_address.h"

namespace {

const QString nsDelay = QStringLiteral("urn:xmpp:delay");
const QString nsIdle = QStringLiteral("urn:xmpp:idle:1");
const QString nsAvatarUpdate = QStringLiteral("vcard-temp:x:update");

// A moment a stranger claims: believed only when it is not in the future.
std::optional<QDateTime> claimedMoment(const QString &stamp, const QDateTime &now)
{
    const QDateTime t = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    if (!t.isValid() || t > now)
        return std::nullopt;
    return t.toLocalTime();
}

} // namespace

QString XmppPeople::bareAddress(const QString &text)
{
    return ChatAddress::normalized(text.section(QLatin1Char('/'), 0, 0));
}

int XmppPeople::colorIndexOf(const QString &jid)
{
    // FNV-1a: the same person keeps the same colour on every start and
    // every machine, whatever Qt's own hashing does.
    quint32 h = 2166136261u;
    for (const char c : jid.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return int(h % 8);
}

QString XmppPeople::oneLineName(const QString &text)
{
    QString name = text.simplified();
    if (name.size() > maxNameLength) {
        // Never half of a character beyond the basic plane.
        const bool split = name.at(maxNameLength - 1).isHighSurrogate();
        name.truncate(split ? maxNameLength - 1 : maxNameLength);
        name = name.trimmed();
    }
    return name;
}

QString XmppPeople::avatarHash(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t.size() != 40)
        return {};
    for (const QChar c : t) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return {};
    }
    return t;
}

PvUser XmppPeople::person(const QString &jid) const
{
    const Entry e = m_entries.value(jid);
    PvUser u;
    u.id = jid;
    u.firstName = e.name.isEmpty() ? jid.section(QLatin1Char('@'), 0, 0) : e.name;
    u.address = jid;
    u.colorIndex = colorIndexOf(jid);
    u.isOnline = !e.resources.isEmpty();
    u.lastSeen = e.lastSeen;
    u.avatar = e.avatar;
    u.isMe = jid == m_own;
    return u;
}

bool XmppPeople::wanted(const QString &jid) const
{
    const auto it = m_entries.constFind(jid);
    return m_added.contains(jid) || (it != m_entries.cend() && (it->subscribedTo || it->asked));
}

std::optional<PvUser> XmppPeople::applyRosterItem(const XmlElement &item)
{
    const QString jid = bareAddress(item.attribute(QStringLiteral("jid")));
    if (jid.isEmpty() || jid == m_own)
        return std::nullopt;
    const QString subscription = item.attribute(QStringLiteral("subscription"));
    if (subscription == QStringLiteral("remove")) {
        m_roster.remove(jid);
        m_added.remove(jid);
        return std::nullopt;
    }
    Entry &e = m_entries[jid];
    e.name = oneLineName(item.attribute(QStringLiteral("name")));
    e.subscribedTo = subscription == QStringLiteral("to") || subscription == QStringLiteral("both");
    e.asked = item.attribute(QStringLiteral("ask")) == QStringLiteral("subscribe");
    m_roster.insert(jid);
    return person(jid);
}

XmppPeople::Presence XmppPeople::applyPresence(const XmlElement &stanza, const QDateTime &now)
{
    Presence out;
    const QString from = stanza.attribute(QStringLiteral("from"));
    const QString jid = bareAddress(from);
    // The user's own devices, and people the user never asked for, tell nothing here.
    if (jid.isEmpty() || jid == m_own)
        return out;
    const QString type = stanza.attribute(QStringLiteral("type"));
    if (type == QStringLiteral("subscribe")) {
        out.approve = wanted(jid);
        return out;
    }
    if (!m_roster.contains(jid) || (!type.isEmpty() && type != QStringLiteral("unavailable")))
        return out;

    Entry &e = m_entries[jid];
    const PvUser before = person(jid);
    const QString resource = from.section(QLatin1Char('/'), 1);
    if (type.isEmpty()) {
        if (e.resources.size() < maxResources || e.resources.contains(resource))
            e.resources.insert(resource);
        if (const XmlElement *update = stanza.child(QStringLiteral("x"), nsAvatarUpdate)) {
            if (const XmlElement *photo = update->child(QStringLiteral("photo"))) {
                const QString hash = avatarHash(photo->text);
                if (photo->text.trimmed().isEmpty()) {
                    // They took their picture down.
                    e.announcedHash.clear();
                    e.keptHash.clear();
                    e.avatar.reset();
                } else if (!hash.isEmpty() && hash != e.keptHash) {
                    e.announcedHash = hash;
                    out.fetchAvatar = hash;
                }
            }
        }
    } else {
        const bool wasOnline = !e.resources.isEmpty();
        // Without a resource it is the whole person going away.
        if (resource.isEmpty())
            e.resources.clear();
        else
            e.resources.remove(resource);
        if (e.resources.isEmpty()) {
            std::optional<QDateTime> when;
            if (const XmlElement *idle = stanza.child(QStringLiteral("idle"), nsIdle))
                when = claimedMoment(idle->attribute(QStringLiteral("since")), now);
            if (const XmlElement *delay = stanza.child(QStringLiteral("delay"), nsDelay); delay && !when)
                when = claimedMoment(delay->attribute(QStringLiteral("stamp")), now);
            if (when)
                e.lastSeen = when;
            else if (wasOnline)
                e.lastSeen = now;
            else
                // The server's answer for someone already away: it may know since when.
                out.askLastSeen = !e.presenceKnown;
        }
    }
    e.presenceKnown = true;
    const PvUser after = person(jid);
    if (!(after == before))
        out.changed = after;
    return out;
}

XmppPeople::Presence XmppPeople::applyAvatarMetadata(const QString &from, const XmlElement &metadata)
{
    Presence out;
    const QString jid = bareAddress(from);
    // A resource, the user, or anyone outside the roster: not their picture to tell of.
    if (jid.isEmpty() || from.contains(QLatin1Char('/')) || jid == m_own || !m_roster.contains(jid) ||
        metadata.name != QStringLiteral("metadata") || metadata.ns() != XmppNs::avatarMetadata)
        return out;
    Entry &e = m_entries[jid];
    const PvUser before = person(jid);
    bool any = false;
    for (const XmlElement &info : metadata.children) {
        if (info.name != QStringLiteral("info"))
            continue;
        any = true;
        // The one kept in the data node (no url); its id is the hash of its bytes.
        const QString hash = avatarHash(info.attribute(QStringLiteral("id")));
        if (hash.isEmpty() || !info.attribute(QStringLiteral("url")).isEmpty())
            continue;
        if (hash != e.keptHash) {
            e.announcedHash = hash;
            out.fetchAvatar = hash;
        }
        break;
    }
    if (!any) {
        // They took their picture down.
        e.announcedHash.clear();
        e.keptHash.clear();
        e.avatar.reset();
    }
    const PvUser after = person(jid);
    if (!(after == before))
        out.changed = after;
    return out;
}

std::optional<PvUser> XmppPeople::applyLastSeen(const QString &jid, std::optional<qint64> seconds, const QDateTime &now)
{
    auto it = m_entries.find(jid);
    // A server that does not know says 0; someone online needs no answer.
    if (it == m_entries.end() || !seconds || *seconds <= 0 || !it->resources.isEmpty())
        return std::nullopt;
    // Up to a century back: anything more is no moment at all.
    it->lastSeen = now.addSecs(-qMin(*seconds, qint64(100) * 365 * 24 * 3600));
    return person(jid);
}

std::optional<PvUser> XmppPeople::applyAvatar(const QString &jid, const QString &hash, const QString &path)
{
    auto it = m_entries.find(jid);
    // A picture that could not be had leaves the one shown.
    if (it == m_entries.end() || hash.isEmpty() || hash != it->announcedHash || path.isEmpty())
        return std::nullopt;
    const PvUser before = person(jid);
    it->keptHash = hash;
    it->avatar = path;
    const PvUser after = person(jid);
    return after == before ? std::nullopt : std::optional<PvUser>(after);
}

QList<PvUser> XmppPeople::allOffline(const QDateTime &now)
{
    QList<PvUser> out;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        it->presenceKnown = false;
        if (it->resources.isEmpty())
            continue;
        it->resources.clear();
        // Online at least until the connection went.
        it->lastSeen = now;
        out << person(it.key());
    }
    return out;
}
