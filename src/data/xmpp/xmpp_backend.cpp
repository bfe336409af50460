#include "data/xmpp/xmpp_backend.h"

#include "data/xmpp/xmpp_namespaces.h"
#include "platform/clock.h"
#include "platform/scheduler.h"

#include <QMap>
#include <QSet>
#include <QUuid>

namespace {

const QString me = QStringLiteral("me");
// How many of the newest archived messages make the chat list.
constexpr int recentMessages = 200;

XmlElement iq(const QString &type, const QString &id)
{
    return XmlElement(QStringLiteral("iq")).set(QStringLiteral("type"), type).set(QStringLiteral("id"), id);
}

XmlElement field(const QString &var, const QString &value)
{
    return XmlElement(QStringLiteral("field"))
        .set(QStringLiteral("var"), var)
        .add(XmlElement(QStringLiteral("value")).withText(value));
}

PvUser contactOf(const QString &jid, const QString &name)
{
    PvUser u;
    u.id = jid;
    u.firstName = name.trimmed().isEmpty() ? jid.section(QLatin1Char('@'), 0, 0) : name.trimmed();
    u.username = jid;
    // The same person keeps the same colour on every start.
    u.colorIndex = int(qHash(jid) % 8);
    return u;
}

} // namespace

XmppBackend::XmppBackend(XmppAccount account, const Clock &clock, Scheduler &scheduler, QObject *parent)
    : Backend(parent), m_account(std::move(account)), m_clock(clock), m_scheduler(scheduler),
      m_ownJid(ChatStanzas::bareJid(m_account.jid))
{
    connect(&m_link, &XmppLink::stateChanged, this, &XmppBackend::onState);
    connect(&m_link, &XmppLink::received, this, &XmppBackend::onStanza);
}

XmppBackend::~XmppBackend()
{
    stop();
}

void XmppBackend::start()
{
    m_stopped = false;
    m_link.open(m_account);
}

void XmppBackend::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_scheduler.cancel(m_retry);
    m_queries.clear();
    m_link.close();
}

void XmppBackend::onState(XmppLink::State state)
{
    if (m_stopped)
        return;
    const Connection next = state == XmppLink::State::Online       ? Connection::Online
                            : state == XmppLink::State::Connecting ? Connection::Connecting
                                                                   : Connection::Offline;
    if (next == Connection::Offline)
        dropped();
    if (next == Connection::Online) {
        m_failedAttempts = 0;
        m_ownJid = ChatStanzas::bareJid(m_link.boundJid());
        // Copies of what the user's other devices send and receive.
        m_link.send(iq(QStringLiteral("set"), newId()).add(XmlElement(QStringLiteral("enable"), XmppNs::carbons)));
        m_link.send(XmlElement(QStringLiteral("presence")));
        ask({Query::Kind::Roster},
            iq(QStringLiteral("get"), {}).add(XmlElement(QStringLiteral("query"), XmppNs::roster)));
        if (m_chatsWanted)
            requestChats();
        const QList<XmlElement> waiting = std::exchange(m_outbox, {});
        for (const XmlElement &s : waiting)
            put(s);
        if (!waiting.isEmpty())
            confirmSent();
    }
    if (next == m_connection)
        return;
    m_connection = next;
    emit connectionChanged(next);
}

QString XmppBackend::newId()
{
    return QStringLiteral("pv-%1-%2").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)).arg(++m_counter);
}

QString XmppBackend::ask(Query query, XmlElement payload)
{
    const QString id = newId();
    payload.set(QStringLiteral("id"), id);
    for (XmlElement &c : payload.children) {
        if (c.name == QStringLiteral("query") && c.ns() == XmppNs::mam)
            c.set(QStringLiteral("queryid"), id);
    }
    m_queries.insert(id, std::move(query));
    m_link.send(payload);
    return id;
}

XmlElement XmppBackend::archiveQuery(const QString &queryId, const QString &with, const QString &before, int max) const
{
    XmlElement form(QStringLiteral("x"), XmppNs::dataForms);
    form.set(QStringLiteral("type"), QStringLiteral("submit"));
    form.add(field(QStringLiteral("FORM_TYPE"), XmppNs::mam).set(QStringLiteral("type"), QStringLiteral("hidden")));
    if (!with.isEmpty())
        form.add(field(QStringLiteral("with"), with));
    XmlElement set(QStringLiteral("set"), XmppNs::resultSets);
    set.add(XmlElement(QStringLiteral("max")).withText(QString::number(max)));
    set.add(XmlElement(QStringLiteral("before")).withText(before));
    return iq(QStringLiteral("set"), queryId).add(XmlElement(QStringLiteral("query"), XmppNs::mam).add(form).add(set));
}

void XmppBackend::requestChats()
{
    m_chatsWanted = true;
    if (m_connection != Connection::Online)
        return;
    m_chatsWanted = false;
    ask({Query::Kind::Recent}, archiveQuery({}, {}, {}, recentMessages));
}

void XmppBackend::requestHistory(const QString &chatId, const QString &beforeId, int limit)
{
    const QString before = beforeId.isEmpty() ? QString() : m_archiveIdOf.value(beforeId);
    if (m_connection != Connection::Online || (!beforeId.isEmpty() && before.isEmpty())) {
        // Nothing to ask the server for: what is older is what the store has.
        emit historyPage(chatId, beforeId, {}, false);
        return;
    }
    ask({Query::Kind::History, chatId, beforeId}, archiveQuery({}, chatId, before, qBound(1, limit, 250)));
}

void XmppBackend::put(const XmlElement &stanza)
{
    m_link.send(stanza);
    if (m_chatOfSent.contains(stanza.attribute(QStringLiteral("id"))))
        m_inFlight.append(stanza);
}

// The server answers a ping only after everything sent before it: its answer
// says those messages are there.
void XmppBackend::confirmSent()
{
    if (m_inFlight.isEmpty())
        return;
    Query q{Query::Kind::Ping};
    q.beforeId = m_inFlight.constLast().attribute(QStringLiteral("id"));
    ask(q, iq(QStringLiteral("get"), {}).add(XmlElement(QStringLiteral("ping"), XmppNs::ping)));
}

// What the server may not have got goes out again, first and in order, once
// the connection is back (a message that did arrive twice is recognised by
// its id). A refused password or certificate waits for the user.
void XmppBackend::dropped()
{
    m_outbox = std::exchange(m_inFlight, {}) + m_outbox;
    m_queries.clear();
    const XmppLink::Failure why = m_link.failure();
    if (m_stopped || why == XmppLink::Failure::NotAuthorized || why == XmppLink::Failure::UntrustedCertificate)
        return;
    const int wait = qMin(1000 << qMin(m_failedAttempts++, 5), 30000);
    m_scheduler.cancel(m_retry);
    m_retry = m_scheduler.schedule(wait, [this] {
        m_retry = 0;
        if (!m_stopped)
            m_link.open(m_account);
    });
}

void XmppBackend::send(const Message &message)
{
    ChatStanzas::Outgoing o;
    o.to = message.chatId;
    o.id = message.id;
    o.body = message.text;
    if (message.replyToId) {
        o.replyToId = *message.replyToId;
        o.replyToJid = m_senderOf.value(o.replyToId, message.chatId);
    }
    m_senderOf.insert(message.id, m_ownJid);
    m_chatOfSent.insert(message.id, message.chatId);
    const XmlElement stanza = ChatStanzas::message(o);
    if (m_connection != Connection::Online) {
        m_outbox.append(stanza);
        return;
    }
    put(stanza);
    confirmSent();
}

void XmppBackend::edit(const QString &chatId, const QString &messageId, const QString &text)
{
    const XmlElement s = ChatStanzas::correction(chatId, newId(), messageId, text);
    m_connection == Connection::Online ? m_link.send(s) : m_outbox.append(s);
}

void XmppBackend::remove(const QString &chatId, const QString &messageId)
{
    const XmlElement s = ChatStanzas::retraction(chatId, newId(), messageId);
    m_connection == Connection::Online ? m_link.send(s) : m_outbox.append(s);
}

void XmppBackend::markRead(const QString &chatId, const QString &upToId)
{
    if (m_connection == Connection::Online && m_senderOf.value(upToId) == chatId)
        m_link.send(ChatStanzas::displayed(chatId, upToId));
}

void XmppBackend::setTyping(const QString &chatId, bool typing)
{
    if (m_connection == Connection::Online)
        m_link.send(ChatStanzas::chatState(chatId, typing));
}

void XmppBackend::onStanza(const XmlElement &stanza)
{
    if (m_stopped)
        return;
    if (stanza.name == QStringLiteral("iq")) {
        onIq(stanza);
        return;
    }
    if (stanza.name != QStringLiteral("message"))
        return;
    if (const std::optional<ChatStanzas::Archived> a = ChatStanzas::archived(stanza, m_ownJid)) {
        onArchived(*a);
        return;
    }
    onIncoming(ChatStanzas::parse(stanza, m_ownJid));
}

void XmppBackend::onIq(const XmlElement &stanza)
{
    const QString type = stanza.attribute(QStringLiteral("type"));
    const QString from = stanza.attribute(QStringLiteral("from"));
    const bool fromOwnServer =
        from.isEmpty() || ChatStanzas::bareJid(from) == m_ownJid || from == m_ownJid.section(QLatin1Char('@'), 1);
    if (type == QStringLiteral("result") || type == QStringLiteral("error")) {
        if (fromOwnServer)
            finish(stanza.attribute(QStringLiteral("id")), stanza);
        return;
    }
    const XmlElement *query = stanza.child(QStringLiteral("query"), XmppNs::roster);
    if (type == QStringLiteral("set") && query && fromOwnServer) {
        // A roster change made elsewhere.
        for (const XmlElement &item : query->children) {
            if (item.name == QStringLiteral("item") &&
                item.attribute(QStringLiteral("subscription")) != QStringLiteral("remove"))
                emit contactChanged(
                    contactOf(item.attribute(QStringLiteral("jid")), item.attribute(QStringLiteral("name"))));
        }
    }
    if (type == QStringLiteral("get") || type == QStringLiteral("set")) {
        // Every request is answered; the ones this client does not serve with an error.
        XmlElement answer = iq(query && fromOwnServer ? QStringLiteral("result") : QStringLiteral("error"),
                               stanza.attribute(QStringLiteral("id")));
        if (!from.isEmpty())
            answer.set(QStringLiteral("to"), from);
        if (!(query && fromOwnServer)) {
            answer.add(XmlElement(QStringLiteral("error"))
                           .set(QStringLiteral("type"), QStringLiteral("cancel"))
                           .add(XmlElement(QStringLiteral("service-unavailable"), XmppNs::stanzaErrors)));
        }
        m_link.send(answer);
    }
}

void XmppBackend::onArchived(const ChatStanzas::Archived &a)
{
    auto q = m_queries.find(a.queryId);
    if (q == m_queries.end())
        return;
    const ChatStanzas::Incoming &in = a.message;
    using Kind = ChatStanzas::Incoming::Kind;
    if (in.peer.isEmpty() || (q->kind == Query::Kind::History && in.peer != q->chatId))
        return;
    if (in.kind == Kind::Message) {
        Message m = messageOf(in);
        m.status = in.outgoing ? MessageStatus::Sent : MessageStatus::Read;
        q->messages.append(m);
    } else if (in.kind == Kind::Retraction) {
        q->retracted.append(in.refersTo);
    } else if (in.kind == Kind::Correction) {
        q->corrected.append({in.refersTo, in.body});
    }
}

Message XmppBackend::messageOf(const ChatStanzas::Incoming &in) const
{
    Message m;
    m.id = !in.id.isEmpty() ? in.id : !in.stanzaId.isEmpty() ? in.stanzaId : QUuid::createUuid().toString(QUuid::Id128);
    m.chatId = in.peer;
    m.senderId = in.outgoing ? me : in.peer;
    m.text = in.body;
    m.time = in.sentAt.isValid() ? in.sentAt.toLocalTime() : m_clock.now();
    m.status = in.outgoing ? MessageStatus::Sent : MessageStatus::Read;
    if (!in.replyToId.isEmpty())
        m.replyToId = in.replyToId;
    if (!in.stanzaId.isEmpty())
        m.serverId = in.stanzaId;
    return m;
}

void XmppBackend::finish(const QString &queryId, const XmlElement &answer)
{
    if (!m_queries.contains(queryId))
        return;
    Query q = m_queries.take(queryId);
    const bool ok = answer.attribute(QStringLiteral("type")) == QStringLiteral("result");
    switch (q.kind) {
    case Query::Kind::Ping:
        while (!m_inFlight.isEmpty()) {
            const QString id = m_inFlight.takeFirst().attribute(QStringLiteral("id"));
            emit messageStatus(m_chatOfSent.value(id), id, id, MessageStatus::Sent);
            if (id == q.beforeId)
                break;
        }
        return;
    case Query::Kind::Roster:
        if (const XmlElement *query = answer.child(QStringLiteral("query"), XmppNs::roster)) {
            for (const XmlElement &item : query->children) {
                if (item.name == QStringLiteral("item"))
                    emit contactChanged(
                        contactOf(item.attribute(QStringLiteral("jid")), item.attribute(QStringLiteral("name"))));
            }
        }
        return;
    case Query::Kind::Recent:
    case Query::Kind::History:
        break;
    }
    // Replayed as the archive keeps them: a retracted message is still there,
    // and a correction follows the message it corrects.
    const QSet<QString> gone(q.retracted.begin(), q.retracted.end());
    QHash<QString, QString> latest;
    for (const auto &[id, text] : std::as_const(q.corrected))
        latest.insert(id, text);
    QList<Message> page;
    for (Message m : std::as_const(q.messages)) {
        if (gone.contains(m.id))
            continue;
        if (latest.contains(m.id))
            m = m.copyWith({.text = latest.value(m.id), .edited = true});
        m_senderOf.insert(m.id, m.isOwn() ? m_ownJid : m.chatId);
        if (m.serverId)
            m_archiveIdOf.insert(m.id, *m.serverId);
        page.append(m);
    }
    if (q.kind == Query::Kind::History) {
        const XmlElement *fin = answer.child(QStringLiteral("fin"), XmppNs::mam);
        const bool complete = !ok || !fin || fin->attribute(QStringLiteral("complete")) == QStringLiteral("true");
        emit historyPage(q.chatId, q.beforeId, page, !complete && !page.isEmpty());
        return;
    }
    // The chat list: every partner of the newest messages, with the newest of theirs.
    QMap<QString, Message> newest;
    for (const Message &m : std::as_const(page)) {
        auto at = newest.find(m.chatId);
        if (at == newest.end() || at->time <= m.time)
            newest.insert(m.chatId, m);
    }
    QList<Chat> chats;
    for (const Message &m : std::as_const(newest)) {
        Chat c;
        c.id = m.chatId;
        const bool saved = m.chatId == m_ownJid;
        c.type = saved ? ChatType::Saved : ChatType::Private;
        c.user = contactOf(m.chatId, {});
        c.user.isMe = saved;
        c.lastMessage = m;
        chats.append(c);
    }
    emit chatsLoaded(chats);
}

void XmppBackend::onIncoming(const ChatStanzas::Incoming &in)
{
    using Kind = ChatStanzas::Incoming::Kind;
    // What a correction or retraction may touch: a message of the same sender.
    const QString author = in.outgoing ? m_ownJid : in.peer;
    switch (in.kind) {
    case Kind::None:
        return;
    case Kind::Message: {
        const Message m = messageOf(in);
        if (m_senderOf.contains(m.id) && m_senderOf.value(m.id) != author)
            return; // an id already taken by someone else's message
        m_senderOf.insert(m.id, author);
        if (m.serverId)
            m_archiveIdOf.insert(m.id, *m.serverId);
        emit messageReceived(m);
        if (in.wantsReceipt && !in.copy && !in.outgoing)
            m_link.send(ChatStanzas::receipt(in.peer, in.id));
        return;
    }
    case Kind::Receipt:
    case Kind::Displayed:
        // Only the person a message went to says it arrived or was read.
        if (!in.outgoing && m_chatOfSent.value(in.refersTo) == in.peer)
            emit messageStatus(in.peer, in.refersTo, in.refersTo,
                               in.kind == Kind::Receipt ? MessageStatus::Delivered : MessageStatus::Read);
        return;
    case Kind::ChatState:
        if (!in.outgoing)
            emit typingChanged(in.peer, in.composing);
        return;
    case Kind::Correction:
        if (m_senderOf.value(in.refersTo) == author)
            emit messageEdited(in.peer, in.refersTo, in.body);
        return;
    case Kind::Retraction:
        if (m_senderOf.value(in.refersTo) == author)
            emit messageDeleted(in.peer, in.refersTo);
        return;
    case Kind::Error:
        if (m_chatOfSent.value(in.refersTo) == in.peer)
            emit messageStatus(in.peer, in.refersTo, in.refersTo, MessageStatus::Failed);
        return;
    }
}
