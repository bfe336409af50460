// The people side of XmppBackend: the roster entry and presence subscription
// of a contact the user adds, presence, last seen and published pictures.
#include "data/xmpp/avatar_file.h"
#include "data/xmpp/chat_stanzas.h"
#include "data/xmpp/xmpp_backend.h"
#include "data/xmpp/xmpp_namespaces.h"
#include "models/chat_address.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {

const QString nsRoster = QStringLiteral("jabber:iq:roster");
const QString nsLast = QStringLiteral("jabber:iq:last");
const QString &nsPubsub = XmppNs::pubsub;
const QString &nsAvatarData = XmppNs::avatarData;
const QString &nsVcard = XmppNs::vcard;

} // namespace

void XmppBackend::addContact(const QString &address)
{
    const QString jid = ChatAddress::normalized(address);
    if (jid.isEmpty() || jid == m_ownJid)
        return;
    m_people.addedByUser(jid);
    // Their request, if they made one, is approved below.
    endRequest(jid);
    // The roster entry comes back as a push, and with it the contact; the
    // last stanza approves a request they already made, or approves it ahead.
    const QList<XmlElement> stanzas = {
        XmlElement(QStringLiteral("iq"))
            .set(QStringLiteral("type"), QStringLiteral("set"))
            .set(QStringLiteral("id"), newId())
            .add(XmlElement(QStringLiteral("query"), nsRoster)
                     .add(XmlElement(QStringLiteral("item")).set(QStringLiteral("jid"), jid))),
        ChatStanzas::subscription(jid, QStringLiteral("subscribe")),
        ChatStanzas::subscription(jid, QStringLiteral("subscribed")),
    };
    for (const XmlElement &s : stanzas)
        sendOrHold(s);
}

void XmppBackend::onPresence(const XmlElement &stanza)
{
    const XmppPeople::Presence p = m_people.applyPresence(stanza, m_clock.now());
    const QString jid = XmppPeople::bareAddress(stanza.attribute(QStringLiteral("from")));
    if (p.approve)
        m_link.send(ChatStanzas::subscription(jid, QStringLiteral("subscribed")));
    if (p.changed)
        emit contactChanged(*p.changed);
    if (p.askLastSeen) {
        askPeople({PeopleQuery::Kind::LastSeen, jid}, XmlElement(QStringLiteral("iq"))
                                                          .set(QStringLiteral("type"), QStringLiteral("get"))
                                                          .set(QStringLiteral("to"), jid)
                                                          .add(XmlElement(QStringLiteral("query"), nsLast)));
    }
    if (!p.fetchAvatar.isEmpty())
        wantAvatar(jid, p.fetchAvatar);
}

void XmppBackend::wantAvatar(const QString &jid, const QString &hash)
{
    if (m_avatarFolder.isEmpty())
        return;
    // A picture kept before (by this account or a former session) is not fetched again.
    const QString kept = AvatarFile::existing(m_avatarFolder, hash);
    if (!kept.isEmpty()) {
        if (const std::optional<PvUser> u = m_people.applyAvatar(jid, hash, kept))
            emit contactChanged(*u);
        return;
    }
    // Told of it twice (the presence and the published event): asked once.
    for (const PeopleQuery &q : std::as_const(m_peopleQueries)) {
        if (q.kind != PeopleQuery::Kind::LastSeen && q.jid == jid && q.hash == hash)
            return;
    }
    fetchAvatar(jid, hash, PeopleQuery::Kind::AvatarData);
}

void XmppBackend::askPeople(PeopleQuery query, XmlElement payload)
{
    const QString id = newId();
    payload.set(QStringLiteral("id"), id);
    m_peopleQueries.insert(id, std::move(query));
    m_link.send(payload);
}

void XmppBackend::fetchAvatar(const QString &jid, const QString &hash, PeopleQuery::Kind via)
{
    XmlElement iq = XmlElement(QStringLiteral("iq"))
                        .set(QStringLiteral("type"), QStringLiteral("get"))
                        .set(QStringLiteral("to"), jid);
    if (via == PeopleQuery::Kind::AvatarData) {
        // The published picture (XEP-0084), by the hash it was announced with.
        iq.add(XmlElement(QStringLiteral("pubsub"), nsPubsub)
                   .add(XmlElement(QStringLiteral("items"))
                            .set(QStringLiteral("node"), nsAvatarData)
                            .add(XmlElement(QStringLiteral("item")).set(QStringLiteral("id"), hash))));
    } else {
        // A server without pictures in PEP may keep it in the vCard (XEP-0153).
        iq.add(XmlElement(QStringLiteral("vCard"), nsVcard));
    }
    askPeople({via, jid, hash}, iq);
}

bool XmppBackend::onPeopleAnswer(const XmlElement &iq)
{
    const QString type = iq.attribute(QStringLiteral("type"));
    if (type != QStringLiteral("result") && type != QStringLiteral("error"))
        return false;
    const auto it = m_peopleQueries.constFind(iq.attribute(QStringLiteral("id")));
    if (it == m_peopleQueries.cend())
        return false;
    // Only the one asked answers; the user's server answers for a person who
    // is not there, under that person's address.
    const QString from = iq.attribute(QStringLiteral("from"));
    if (ChatStanzas::bareJid(from) != it->jid)
        return true;
    const PeopleQuery q = m_peopleQueries.take(iq.attribute(QStringLiteral("id")));
    const bool ok = type == QStringLiteral("result");
    switch (q.kind) {
    case PeopleQuery::Kind::LastSeen: {
        const XmlElement *query = ok ? iq.child(QStringLiteral("query"), nsLast) : nullptr;
        bool number = false;
        const qint64 seconds = query ? query->attribute(QStringLiteral("seconds")).toLongLong(&number) : 0;
        if (const std::optional<PvUser> u =
                m_people.applyLastSeen(q.jid, number ? std::optional(seconds) : std::nullopt, m_clock.now()))
            emit contactChanged(*u);
        return true;
    }
    case PeopleQuery::Kind::AvatarData: {
        const XmlElement *pubsub = ok ? iq.child(QStringLiteral("pubsub"), nsPubsub) : nullptr;
        const XmlElement *items = pubsub ? pubsub->child(QStringLiteral("items")) : nullptr;
        const XmlElement *item = items ? items->child(QStringLiteral("item")) : nullptr;
        const XmlElement *data = item ? item->child(QStringLiteral("data"), nsAvatarData) : nullptr;
        if (data)
            keepAvatar(q.jid, q.hash, data->text);
        else
            fetchAvatar(q.jid, q.hash, PeopleQuery::Kind::AvatarCard);
        return true;
    }
    case PeopleQuery::Kind::AvatarCard: {
        const XmlElement *card = ok ? iq.child(QStringLiteral("vCard"), nsVcard) : nullptr;
        const XmlElement *photo = card ? card->child(QStringLiteral("PHOTO")) : nullptr;
        const XmlElement *binval = photo ? photo->child(QStringLiteral("BINVAL")) : nullptr;
        if (binval)
            keepAvatar(q.jid, q.hash, binval->text);
        return true;
    }
    }
    return true;
}

void XmppBackend::keepAvatar(const QString &jid, const QString &hash, const QString &base64)
{
    const QByteArray data = AvatarFile::fromBase64(base64);
    if (data.isEmpty() || m_avatarFolder.isEmpty())
        return;
    // Decoding a stranger's picture takes time: never on this thread.
    QPointer<XmppBackend> self(this);
    const QString folder = m_avatarFolder;
    QThreadPool::globalInstance()->start([self = std::move(self), jid, hash, data, folder]() mutable {
        const QString path = AvatarFile::keep(data, hash, folder);
        // The app may be on its way out by now.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [self = std::move(self), jid, hash, path] {
                if (!self || self->m_stopped)
                    return;
                if (const std::optional<PvUser> u = self->m_people.applyAvatar(jid, hash, path))
                    emit self->contactChanged(*u);
            },
            Qt::QueuedConnection);
    });
}

void XmppBackend::peopleOffline()
{
    m_peopleQueries.clear();
    for (const PvUser &u : m_people.allOffline(m_clock.now()))
        emit contactChanged(u);
}
