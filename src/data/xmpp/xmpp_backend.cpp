#include "data/xmpp/xmpp_backend.h"

#include "data/xmpp/archive_queries.h"
#include "data/xmpp/client_features.h"
#include "data/xmpp/xmpp_namespaces.h"
#include "platform/clock.h"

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

XmlElement ping()
{
    return iq(QStringLiteral("get"), {}).add(XmlElement(QStringLiteral("ping"), XmppNs::ping));
}

} // namespace

int XmppBackend::reconnectDelayMs(int failedAttempts)
{
    return qMin(1000 << qBound(0, failedAttempts, 6), 60000);
}

XmppBackend::XmppBackend(XmppAccount account, const Clock &clock, Scheduler &scheduler, QObject *parent)
    : Backend(parent), m_account(std::move(account)), m_clock(clock), m_scheduler(scheduler),
      m_ownJid(ChatStanzas::bareJid(m_account.jid)), m_people(m_ownJid)
{
    connect(&m_link, &XmppLink::stateChanged, this, &XmppBackend::onState);
    connect(&m_link, &XmppLink::received, this, &XmppBackend::onStanza);
}

XmppBackend::~XmppBackend()
{
    stop();
}

QString XmppBackend::ownAddress() const
{
    return m_ownJid;
}

void XmppBackend::start()
{
    m_stopped = false;
    // Without a password there is nothing to sign in with: the account shows
    // what its store holds and connects nowhere.
    if (m_account.password.isEmpty())
        return;
    m_link.open(m_account);
}

void XmppBackend::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_scheduler.cancel(m_retry);
    m_retry = 0;
    cancelKeepAlive();
    m_scheduler.cancel(m_catchUpPatience);
    m_catchUpPatience = 0;
    m_queries.clear();
    m_peopleQueries.clear();
    // Said goodbye, the server keeps when the user was last seen.
    if (m_connection == Connection::Online)
        m_link.send(XmlElement(QStringLiteral("presence")).set(QStringLiteral("type"), QStringLiteral("unavailable")));
    m_link.close();
}

namespace {
// A wrong password or an untrusted certificate is not tried again until the
// user signs in anew.
Backend::Refusal refusalOf(XmppLink::Failure failure)
{
    switch (failure) {
    case XmppLink::Failure::NotAuthorized:
        return Backend::Refusal::Password;
    case XmppLink::Failure::UntrustedCertificate:
        return Backend::Refusal::Certificate;
    default:
        return Backend::Refusal::None;
    }
}
} // namespace

void XmppBackend::onState(XmppLink::State state)
{
    if (m_stopped)
        return;
    Connection next = state == XmppLink::State::Online       ? Connection::Online
                      : state == XmppLink::State::Connecting ? Connection::Connecting
                                                             : Connection::Offline;
    if (next == Connection::Offline) {
        dropped();
        if (refusalOf(m_link.failure()) != Refusal::None)
            next = Connection::Refused;
    }
    const bool changed = next != m_connection;
    m_connection = next;
    if (next == Connection::Online)
        online();
    if (changed)
        emit connectionChanged(next);
}

Backend::Refusal XmppBackend::refusal() const
{
    return m_connection == Connection::Refused ? refusalOf(m_link.failure()) : Refusal::None;
}

void XmppBackend::online()
{
    m_failedAttempts = 0;
    m_ownJid = ChatStanzas::bareJid(m_link.boundJid());
    m_people.setOwnJid(m_ownJid);
    m_heard = false;
    cancelKeepAlive();
    m_keepAlive = m_scheduler.schedule(keepAliveMs, [this] { keepAlive(); });
    if (m_link.resumed()) {
        // The server kept the session (carbons, presence, what it had to
        // deliver) and has what the library sent again; a ping says when.
        m_settled = true;
        m_inFlight = std::exchange(m_unsure, {}) + m_inFlight;
        confirmSent();
        // A catch-up under way goes on: its answers come in the same session.
        if (m_catchingUp)
            armPatience();
        else
            flushOutbox();
        return;
    }
    // A new session: whatever was asked of the old one is asked again.
    const QHash<QString, Query> lost = std::exchange(m_queries, {});
    for (const Query &q : lost) {
        if (q.kind == Query::Kind::History)
            emit historyPage(q.chatId, q.beforeId, {}, true);
        else if (q.kind == Query::Kind::Recent)
            m_chatsWanted = true;
    }
    // Copies of what the user's other devices send and receive.
    m_link.send(iq(QStringLiteral("set"), newId()).add(XmlElement(QStringLiteral("enable"), XmppNs::carbons)));
    // Who was online is told again by this session; a resumed one kept it.
    peopleOffline();
    // And which requests still wait: the server tells them after the presence.
    m_requests.newSession();
    // The presence goes once the roster is in (see finish): the answers
    // it brings are the contacts', and must find them known.
    ask({Query::Kind::Roster}, iq(QStringLiteral("get"), {}).add(XmlElement(QStringLiteral("query"), XmppNs::roster)));
    askOwnName();
    if (m_chatsWanted)
        requestChats();
    // What may have reached the server before the drop goes first, and
    // only once the archive has told whether it did.
    m_outbox = std::exchange(m_unsure, {}) + m_outbox;
    // The catch-up starts once the presence is out (see finish): what comes
    // before it is in the archive, what comes after arrives live. Until then
    // what waits to go out is held.
    m_catchingUp = true;
    armPatience();
}

void XmppBackend::catchUp()
{
    // With nowhere known to start from, the newest page still tells which of
    // the held messages the server has, and where the archive ends for the next time.
    if (!m_caughtUpTo.isEmpty())
        startCatchUp(m_caughtUpTo);
    else
        startCatchUp({}, true);
}

// The random digits, drawn anew on each call, keep ids of different runs apart; the counter keeps
// those of one run apart.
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

void XmppBackend::requestChats()
{
    m_chatsWanted = true;
    if (m_connection != Connection::Online)
        return;
    m_chatsWanted = false;
    ask({Query::Kind::Recent}, ArchiveQueries::query({.max = recentMessages}));
}

void XmppBackend::requestHistory(const QString &chatId, const QString &beforeId, int limit)
{
    const QString before = beforeId.isEmpty() ? QString() : m_archiveIdOf.value(beforeId);
    if (m_connection != Connection::Online || (!beforeId.isEmpty() && before.isEmpty())) {
        // Nothing to ask the server for: what is older is what the store has.
        emit historyPage(chatId, beforeId, {}, false);
        return;
    }
    ask({Query::Kind::History, chatId, beforeId},
        ArchiveQueries::query({.with = chatId, .before = before, .max = qBound(1, limit, 250)}));
}

void XmppBackend::requestHistoryBefore(const Message &oldest, int limit)
{
    QString before = m_archiveIdOf.value(oldest.id);
    if (before.isEmpty() && oldest.serverId)
        before = *oldest.serverId;
    // Without the server's id, the newest page up to the message's time;
    // the one message itself, if it comes along, is already held.
    const QDateTime end = before.isEmpty() && oldest.time.isValid() ? oldest.time : QDateTime();
    if (m_connection != Connection::Online || (before.isEmpty() && !end.isValid())) {
        emit historyPage(oldest.chatId, oldest.id, {}, false);
        return;
    }
    const int max = qBound(1, limit, 250) + (end.isValid() ? 1 : 0);
    ask({Query::Kind::History, oldest.chatId, oldest.id},
        ArchiveQueries::query({.with = oldest.chatId, .before = before, .end = end, .max = max}));
}

// Given once, at start, and normally long before the first connection. What
// the store lacks after its end is fetched from there, even when this run has
// learnt a newer place meanwhile: the store tells what is new.
void XmppBackend::catchUpFrom(const QString &serverId)
{
    if (serverId.isEmpty() || std::exchange(m_storePointGiven, true))
        return;
    if (m_connection != Connection::Online)
        m_caughtUpTo = serverId;
    else if (m_catchingUp)
        m_laterPoint = serverId;
    else
        startCatchUp(serverId);
}

void XmppBackend::startCatchUp(const QString &after, bool verify)
{
    m_catchingUp = true;
    Query q{Query::Kind::CatchUp};
    q.after = after;
    q.verify = verify;
    ask(q, ArchiveQueries::query({.after = after, .last = after.isEmpty(), .max = catchUpPageSize}));
    armPatience();
}

// A server that never answers must not keep the user's messages back.
void XmppBackend::armPatience()
{
    m_scheduler.cancel(m_catchUpPatience);
    m_catchUpPatience = m_scheduler.schedule(catchUpPatienceMs, [this] {
        m_catchUpPatience = 0;
        if (!m_catchingUp || m_connection != Connection::Online)
            return;
        if (!m_laterPoint.isEmpty())
            m_caughtUpTo = std::exchange(m_laterPoint, {});
        endCatchUp();
    });
}

void XmppBackend::endCatchUp()
{
    if (!m_laterPoint.isEmpty()) {
        startCatchUp(std::exchange(m_laterPoint, {}));
        return;
    }
    m_scheduler.cancel(m_catchUpPatience);
    m_catchUpPatience = 0;
    m_catchingUp = false;
    flushOutbox();
    emit caughtUp();
}

void XmppBackend::deliver(const XmlElement &stanza)
{
    if (m_connection == Connection::Online && !m_catchingUp)
        put(stanza);
    else
        m_outbox.append(stanza);
}

void XmppBackend::put(const XmlElement &stanza)
{
    m_link.send(stanza);
    // Only messages from send are in m_chatOfSent; corrections and retractions coming through the
    // outbox are sent but not tracked here.
    if (m_chatOfSent.contains(stanza.attribute(QStringLiteral("id"))))
        m_inFlight.append(stanza);
}

void XmppBackend::flushOutbox()
{
    const QList<XmlElement> waiting = std::exchange(m_outbox, {});
    for (const XmlElement &s : waiting)
        put(s);
    if (!waiting.isEmpty())
        confirmSent();
}

// The server answers a ping only after everything sent before it: its answer
// says those messages are there.
void XmppBackend::confirmSent()
{
    if (m_inFlight.isEmpty())
        return;
    Query q{Query::Kind::Ping};
    q.beforeId = m_inFlight.constLast().attribute(QStringLiteral("id"));
    ask(q, ping());
}

void XmppBackend::confirmArchived(const QString &id)
{
    const auto sameId = [&](const XmlElement &s) { return s.attribute(QStringLiteral("id")) == id; };
    const bool waited = m_outbox.removeIf(sameId) + m_inFlight.removeIf(sameId) + m_unsure.removeIf(sameId) > 0;
    if (waited)
        emit messageStatus(m_chatOfSent.value(id), id, id, MessageStatus::Sent);
}

// What the server may not have got is sent again once the connection is back,
// unless the archive shows it there (a message that did arrive twice is still
// recognised by its id). A refused password or certificate waits for the user.
void XmppBackend::dropped()
{
    m_settled = false;
    m_unsure = std::exchange(m_inFlight, {}) + m_unsure;
    cancelKeepAlive();
    m_scheduler.cancel(m_catchUpPatience);
    m_catchUpPatience = 0;
    if (m_stopped || refusalOf(m_link.failure()) != Refusal::None)
        return;
    m_scheduler.cancel(m_retry);
    m_retry = m_scheduler.schedule(reconnectDelayMs(m_failedAttempts++), [this] {
        m_retry = 0;
        if (!m_stopped)
            m_link.open(m_account);
    });
}

// One timer, every few minutes while online: quiet at idle, and enough to
// find a connection that stopped answering without a word.
void XmppBackend::keepAlive()
{
    m_keepAlive = m_scheduler.schedule(keepAliveMs, [this] { keepAlive(); });
    if (m_connection != Connection::Online || std::exchange(m_heard, false) || m_keepAliveAnswer)
        return;
    ask({Query::Kind::KeepAlive}, ping());
    m_keepAliveAnswer = m_scheduler.schedule(keepAliveAnswerMs, [this] {
        m_keepAliveAnswer = 0;
        m_link.drop();
    });
}

void XmppBackend::cancelKeepAlive()
{
    m_scheduler.cancel(m_keepAlive);
    m_scheduler.cancel(m_keepAliveAnswer);
    m_keepAlive = m_keepAliveAnswer = 0;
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
        o.quotedText = m_textOf.value(o.replyToId);
    }
    m_textOf.insert(message.id, message.text);
    m_senderOf.insert(message.id, m_ownJid);
    m_chatOfSent.insert(message.id, message.chatId);
    const bool now = m_connection == Connection::Online && !m_catchingUp;
    deliver(ChatStanzas::message(o));
    if (now)
        confirmSent();
}

void XmppBackend::edit(const QString &chatId, const QString &messageId, const QString &text)
{
    m_textOf.insert(messageId, text);
    deliver(ChatStanzas::correction(chatId, newId(), messageId, text));
}

void XmppBackend::remove(const QString &chatId, const QString &messageId)
{
    deliver(ChatStanzas::retraction(chatId, newId(), messageId));
}

void XmppBackend::markRead(const QString &chatId, const QString &upToId)
{
    if (m_connection == Connection::Online && chatId != m_ownJid && m_senderOf.value(upToId) == chatId)
        m_link.send(ChatStanzas::displayed(chatId, upToId));
}

// Not queued when offline, as the notice would be out of date by the time it went out.
void XmppBackend::setTyping(const QString &chatId, bool typing)
{
    if (m_connection == Connection::Online)
        m_link.send(ChatStanzas::chatState(chatId, typing));
}

void XmppBackend::onStanza(const XmlElement &stanza)
{
    if (m_stopped)
        return;
    m_heard = true;
    if (stanza.name == QStringLiteral("iq")) {
        onIq(stanza);
        return;
    }
    if (stanza.name == QStringLiteral("presence")) {
        onPresence(stanza);
        onSubscription(stanza);
        return;
    }
    if (stanza.name != QStringLiteral("message") || onPepEvent(stanza))
        return;
    if (const std::optional<ChatStanzas::Archived> a = ChatStanzas::archived(stanza, m_ownJid)) {
        onArchived(*a);
        return;
    }
    onIncoming(ChatStanzas::parse(stanza, m_ownJid));
}

void XmppBackend::onIq(const XmlElement &stanza)
{
    if (onPeopleAnswer(stanza))
        return;
    // What this client can do, and that it is there: anyone may ask.
    if (const std::optional<XmlElement> answer = ClientFeatures::answer(stanza)) {
        m_link.send(*answer);
        return;
    }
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
            if (item.name != QStringLiteral("item"))
                continue;
            applyRosterItem(item);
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
    if (q == m_queries.end() || a.message.kind == ChatStanzas::Incoming::Kind::None)
        return;
    if (a.message.peer.isEmpty() || (q->kind == Query::Kind::History && a.message.peer != q->chatId))
        return;
    q->archived.append(a.message);
    q->lastArchiveId = a.archiveId;
}

Message XmppBackend::messageOf(const ChatStanzas::Incoming &in) const
{
    Message m;
    m.id = !in.id.isEmpty() ? in.id : !in.stanzaId.isEmpty() ? in.stanzaId : QUuid::createUuid().toString(QUuid::Id128);
    m.chatId = in.peer;
    m.senderId = in.outgoing ? me : in.peer;
    m.text = in.body;
    m.time = in.sentAt.isValid() ? in.sentAt.toLocalTime() : m_clock.now();
    // Someone else's has reached this device, and is not read yet.
    m.status = in.outgoing ? MessageStatus::Sent : MessageStatus::Delivered;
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
    const Query q = m_queries.take(queryId);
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
    case Query::Kind::KeepAlive:
        m_scheduler.cancel(m_keepAliveAnswer);
        m_keepAliveAnswer = 0;
        return;
    case Query::Kind::Settle:
        // Asked after carbons and presence: its answer says both were taken.
        m_settled = true;
        requestsConfirmed();
        return;
    case Query::Kind::Roster:
        if (const XmlElement *query = answer.child(QStringLiteral("query"), XmppNs::roster)) {
            for (const XmlElement &item : query->children) {
                if (item.name != QStringLiteral("item"))
                    continue;
                applyRosterItem(item);
            }
        }
        m_link.send(ClientFeatures::presence());
        ask({Query::Kind::Settle}, iq(QStringLiteral("get"), {}).add(XmlElement(QStringLiteral("ping"), XmppNs::ping)));
        catchUp();
        return;
    case Query::Kind::CatchUp:
        finishCatchUp(q, answer, ok);
        return;
    case Query::Kind::OwnNick:
    case Query::Kind::OwnCard:
        onOwnName(q.kind, answer, ok);
        return;
    case Query::Kind::Recent:
    case Query::Kind::History:
        finishPage(q, answer, ok);
        return;
    }
}

// A page of history or the chat list, replayed as the archive keeps it: a
// retracted message is still there, and a correction follows the message it
// corrects.
void XmppBackend::finishPage(const Query &q, const XmlElement &answer, bool ok)
{
    using Kind = ChatStanzas::Incoming::Kind;
    QSet<QString> gone;
    QHash<QString, QString> latest;
    for (const ChatStanzas::Incoming &in : q.archived) {
        if (in.kind == Kind::Retraction)
            gone.insert(in.refersTo);
        else if (in.kind == Kind::Correction)
            latest.insert(in.refersTo, in.body);
    }
    QList<Message> page;
    for (const ChatStanzas::Incoming &in : q.archived) {
        if (in.kind != Kind::Message)
            continue;
        Message m = messageOf(in);
        // A page found by time may hold the message it was asked before.
        if (gone.contains(m.id) || (q.kind == Query::Kind::History && m.id == q.beforeId))
            continue;
        // History is what was there before: nothing in it is unread.
        if (!m.isOwn())
            m.status = MessageStatus::Read;
        if (latest.contains(m.id))
            m = m.copyWith({.text = latest.value(m.id), .edited = true});
        // The chat list's messages are not handed over one by one (only each
        // chat's newest), so they do not count as known: a catch-up running
        // after it still brings them, unread where they are.
        if (q.kind == Query::Kind::History)
            m_senderOf.insert(m.id, m.isOwn() ? m_ownJid : m.chatId);
        m_textOf.insert(m.id, m.text);
        if (m.serverId)
            m_archiveIdOf.insert(m.id, *m.serverId);
        page.append(m);
    }
    if (q.kind == Query::Kind::History) {
        const ArchiveQueries::Fin fin = ArchiveQueries::fin(answer);
        const bool complete = !ok || !fin.found || fin.complete;
        emit historyPage(q.chatId, q.beforeId, page, !complete && !page.isEmpty());
        return;
    }
    // Nothing known yet: the chat list's newest message is where the next
    // connection catches up from.
    if (m_caughtUpTo.isEmpty() && !q.lastArchiveId.isEmpty())
        m_caughtUpTo = q.lastArchiveId;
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
        // The roster's name, when the roster came first (it is asked for first).
        c.user = m_people.person(m.chatId);
        c.user.isMe = saved;
        c.lastMessage = m;
        chats.append(c);
    }
    emit chatsLoaded(chats);
}

void XmppBackend::finishCatchUp(const Query &q, const XmlElement &answer, bool ok)
{
    using Kind = ChatStanzas::Incoming::Kind;
    if (!ok) {
        // The archive no longer knows where this device stopped (expired, or
        // a server that started afresh): the newest page instead.
        if (!q.after.isEmpty())
            startCatchUp({});
        else
            endCatchUp();
        return;
    }
    if (q.verify) {
        for (const ChatStanzas::Incoming &in : q.archived) {
            if (in.kind == Kind::Message && in.outgoing && m_chatOfSent.value(in.id) == in.peer)
                confirmArchived(in.id);
        }
        if (m_caughtUpTo.isEmpty())
            m_caughtUpTo = q.lastArchiveId;
        endCatchUp();
        return;
    }
    QList<Message> batch;
    const auto flush = [&] {
        if (!batch.isEmpty())
            emit messagesCaughtUp(std::exchange(batch, {}));
    };
    for (const ChatStanzas::Incoming &in : q.archived) {
        switch (in.kind) {
        case Kind::Message: {
            const Message m = messageOf(in);
            const QString author = in.outgoing ? m_ownJid : in.peer;
            if (m_senderOf.contains(m.id)) {
                // Known this run: shown already, or the user's own send that
                // the server turns out to have.
                if (m_senderOf.value(m.id) == author && in.outgoing && m_chatOfSent.value(m.id) == m.chatId)
                    confirmArchived(m.id);
                break;
            }
            m_senderOf.insert(m.id, author);
            m_textOf.insert(m.id, m.text);
            if (m.serverId)
                m_archiveIdOf.insert(m.id, *m.serverId);
            batch.append(m);
            break;
        }
        case Kind::Correction:
        case Kind::Retraction: {
            const QString author = in.outgoing ? me : in.peer;
            const auto held = std::find_if(batch.begin(), batch.end(), [&](const Message &m) {
                return m.id == in.refersTo && m.chatId == in.peer && m.senderId == author;
            });
            if (held == batch.end())
                in.kind == Kind::Correction ? applyCorrection(in) : applyRetraction(in);
            else if (in.kind == Kind::Correction)
                *held = held->copyWith({.text = in.body, .edited = true});
            else
                batch.erase(held);
            break;
        }
        case Kind::Receipt:
        case Kind::Displayed:
            // The order counts: what came after a "read here" mark is unread.
            flush();
            applyMark(in);
            break;
        default:
            break;
        }
    }
    flush();
    const ArchiveQueries::Fin fin = ArchiveQueries::fin(answer);
    const QString last = !fin.last.isEmpty() ? fin.last : q.lastArchiveId;
    if (!last.isEmpty())
        m_caughtUpTo = last;
    if (!fin.complete && !q.archived.isEmpty() && !last.isEmpty()) {
        startCatchUp(last);
        return;
    }
    endCatchUp();
}

void XmppBackend::applyCorrection(const ChatStanzas::Incoming &in)
{
    const QString author = in.outgoing ? m_ownJid : in.peer;
    const QString known = m_senderOf.value(in.refersTo);
    if (known == author) {
        m_textOf.insert(in.refersTo, in.body);
        emit messageEdited(in.peer, in.refersTo, in.body);
    } else if (known.isEmpty())
        emit messageEditedBy(in.peer, in.refersTo, in.body, in.outgoing ? me : in.peer);
}

void XmppBackend::applyRetraction(const ChatStanzas::Incoming &in)
{
    const QString author = in.outgoing ? m_ownJid : in.peer;
    const QString known = m_senderOf.value(in.refersTo);
    if (known == author)
        emit messageDeleted(in.peer, in.refersTo);
    else if (known.isEmpty())
        emit messageDeletedBy(in.peer, in.refersTo, in.outgoing ? me : in.peer);
}

// Receipts and markers. The user's own "displayed", sent from another of
// the user's devices, says the chat was read there. The other side's speaks
// only of messages in the chat with that side: one sent to someone else in
// this run is not theirs to mark.
void XmppBackend::applyMark(const ChatStanzas::Incoming &in)
{
    using Kind = ChatStanzas::Incoming::Kind;
    if (in.outgoing) {
        if (in.kind == Kind::Displayed && !in.refersTo.isEmpty())
            emit chatRead(in.peer, in.refersTo);
        return;
    }
    if (in.refersTo.isEmpty() || (m_chatOfSent.contains(in.refersTo) && m_chatOfSent.value(in.refersTo) != in.peer))
        return;
    emit messageStatus(in.peer, in.refersTo, in.refersTo,
                       in.kind == Kind::Receipt ? MessageStatus::Delivered : MessageStatus::Read);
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
        if (m_senderOf.contains(m.id)) {
            // Someone else's id, or a message already here (one the server
            // delivers again, or one the archive gave first).
            if (m_senderOf.value(m.id) == author && in.wantsReceipt && !in.copy && !in.outgoing)
                m_link.send(ChatStanzas::receipt(in.peer, in.id));
            return;
        }
        m_senderOf.insert(m.id, author);
        m_textOf.insert(m.id, m.text);
        if (m.serverId)
            m_archiveIdOf.insert(m.id, *m.serverId);
        // After a complete catch-up, what comes live follows without a gap;
        // while the user's messages wait to be confirmed, the place stays
        // before them, so that a new session looks for them.
        if (m.serverId && !m_catchingUp && m_inFlight.isEmpty())
            m_caughtUpTo = *m.serverId;
        emit messageReceived(m);
        if (in.wantsReceipt && !in.copy && !in.outgoing)
            m_link.send(ChatStanzas::receipt(in.peer, in.id));
        return;
    }
    case Kind::Receipt:
    case Kind::Displayed:
        applyMark(in);
        return;
    case Kind::ChatState:
        if (!in.outgoing)
            emit typingChanged(in.peer, in.composing);
        return;
    case Kind::Correction:
        applyCorrection(in);
        return;
    case Kind::Retraction:
        applyRetraction(in);
        return;
    case Kind::Error:
        if (m_chatOfSent.value(in.refersTo) == in.peer)
            emit messageStatus(in.peer, in.refersTo, in.refersTo, MessageStatus::Failed);
        return;
    }
}
