/*
 * Describes this client to other XMPP parties and answers their questions about it. One identity
 * and one feature list feed both the disco#info answer and the hash made from them, so what a
 * presence announces agrees with what a later query returns. A peer that sees the hash can ask for
 * the node, "#" and that hash, and gets the lists behind it. Nothing is sent from here: callers
 * receive elements to put on the link.
 */
#include "data/xmpp/client_features.h"

#include "data/xmpp/xmpp_namespaces.h"

#include <QCryptographicHash>
#include <algorithm>
#include <tuple>

namespace ClientFeatures {

Identity identity()
{
    // The language stays empty but keeps its place in the hashed text, which begins
    // "client/pc//Parlavo<".
    return {QStringLiteral("client"), QStringLiteral("pc"), {}, QStringLiteral("Parlavo")};
}

QStringList features()
{
    // Each entry is both hashed and listed in the answer, so adding or removing one also changes
    // the verification string in the presence.
    QStringList all = {
        XmppNs::discoInfo,
        XmppNs::caps,
        XmppNs::ping,
        XmppNs::receipts,
        XmppNs::markers,
        XmppNs::chatStates,
        XmppNs::correction,
        // Retractions are read in both forms; they are sent in the older one.
        XmppNs::retract0,
        XmppNs::retract1,
        XmppNs::reply,
        XmppNs::carbons,
        XmppNs::stableIds,
        // Contacts' new pictures, as they publish them.
        XmppNs::avatarMetadata + QStringLiteral("+notify"),
        // The user's own nickname, as they change it on another device.
        XmppNs::nick + QStringLiteral("+notify"),
    };
    all.sort();
    return all;
}

// Both lists are taken by value because they are sorted here: the caller's order does not matter
// and its lists stay untouched.
QString verification(QList<Identity> identities, QStringList features)
{
    std::sort(identities.begin(), identities.end(), [](const Identity &a, const Identity &b) {
        return std::tie(a.category, a.type, a.lang, a.name) < std::tie(b.category, b.type, b.lang, b.name);
    });
    // Octet order, as the XEP's "i;octet" collation asks.
    std::sort(features.begin(), features.end(),
              [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    // With features "a" and "b" the text becomes "client/pc//Parlavo<a<b<". The last entry ends in
    // "<" too, since a peer must rebuild the same bytes to reach the same hash.
    QString s;
    for (const Identity &i : identities)
        s += i.category + u'/' + i.type + u'/' + i.lang + u'/' + i.name + u'<';
    for (const QString &f : features)
        s += f + u'<';
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Sha1).toBase64());
}

QString ownVerification()
{
    // Computed once per process, which holds only while identity() and features() return
    // constants.
    static const QString ver = verification({identity()}, features());
    return ver;
}

XmlElement presence()
{
    return XmlElement(QStringLiteral("presence"))
        .add(XmlElement(QStringLiteral("c"), XmppNs::caps)
                 .set(QStringLiteral("hash"), QStringLiteral("sha-1"))
                 .set(QStringLiteral("node"), node)
                 .set(QStringLiteral("ver"), ownVerification()));
}

std::optional<XmlElement> answer(const XmlElement &iq)
{
    if (iq.attribute(QStringLiteral("type")) != QStringLiteral("get"))
        return std::nullopt;
    const XmlElement *query = iq.child(QStringLiteral("query"), XmppNs::discoInfo);
    if (!query && !iq.child(QStringLiteral("ping"), XmppNs::ping))
        return std::nullopt;
    XmlElement out(QStringLiteral("iq"));
    out.set(QStringLiteral("id"), iq.attribute(QStringLiteral("id")));
    if (const QString from = iq.attribute(QStringLiteral("from")); !from.isEmpty())
        out.set(QStringLiteral("to"), from);
    if (!query)
        return out.set(QStringLiteral("type"), QStringLiteral("result"));
    const QString asked = query->attribute(QStringLiteral("node"));
    // An empty node asks about the client in general and is accepted.
    if (!asked.isEmpty() && asked != node + u'#' + ownVerification()) {
        return out.set(QStringLiteral("type"), QStringLiteral("error"))
            .add(XmlElement(QStringLiteral("error"))
                     .set(QStringLiteral("type"), QStringLiteral("cancel"))
                     .add(XmlElement(QStringLiteral("item-not-found"), XmppNs::stanzaErrors)));
    }
    XmlElement result(QStringLiteral("query"), XmppNs::discoInfo);
    if (!asked.isEmpty())
        result.set(QStringLiteral("node"), asked);
    const Identity me = identity();
    result.add(XmlElement(QStringLiteral("identity"))
                   .set(QStringLiteral("category"), me.category)
                   .set(QStringLiteral("type"), me.type)
                   .set(QStringLiteral("name"), me.name));
    for (const QString &f : features())
        result.add(XmlElement(QStringLiteral("feature")).set(QStringLiteral("var"), f));
    return out.set(QStringLiteral("type"), QStringLiteral("result")).add(std::move(result));
}

} // namespace ClientFeatures
