#include "state/messages_notifier.h"

#include "data/backend/backend.h"
#include "data/store/message_store.h"
#include "platform/clock.h"
#include "state/chats_notifier.h"
#include "state/forgotten_chats.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace {

// The key for both the index and the search. A message without a valid time counts as 0, so both
// agree on it.
qint64 msOf(const Message &m)
{
    return m.time.isValid() ? m.time.toMSecsSinceEpoch() : 0;
}

} // namespace

MessagesNotifier::MessagesNotifier(const QString &chatId, Deps deps, QObject *parent)
    : QObject(parent), m_chatId(chatId), m_deps(std::move(deps))
{
}

// The two requests race, and either answer may be the first to fill the list: _applyStoredNewest()
// and applyPage() each check m_loaded to choose between filling and merging. The store's callback
// holds a guarded pointer because the holder may be gone by then.
void MessagesNotifier::start()
{
    QPointer<MessagesNotifier> self(this);
    m_deps.store.loadNewest(m_chatId, m_deps.pageSize, [self](MessagePage page) {
        if (self)
            self->_applyStoredNewest(page);
    });
    m_deps.backend.requestHistory(m_chatId, {}, m_deps.pageSize);
}

MessagesNotifier::~MessagesNotifier()
{
    dispose();
}

// Replaces the whole list and rebuilds the index. The spare room is an eighth plus 16: 80 messages
// reserve space for 106.
void MessagesNotifier::publish(QList<Message> next)
{
    m_state = std::move(next);
    // A list of its own now, with room to grow, while the conversation
    // loads: rather than a copy of all of it at the first message sent.
    m_state.reserve(m_state.size() + m_state.size() / 8 + 16);
    _index();
    announce({});
}

// The change can be read only while stateChanged is being emitted, and is cleared afterwards. An
// empty change names no single row, so watchers must take the whole list as changed.
void MessagesNotifier::announce(Change change)
{
    m_change = std::move(change);
    emit stateChanged();
    m_change = {};
}

void MessagesNotifier::dispose()
{
    m_disposed = true;
}

void MessagesNotifier::_index()
{
    m_msById.clear();
    m_msById.reserve(m_state.size());
    for (const Message &m : std::as_const(m_state))
        m_msById.insert(m.id, msOf(m));
}

const Message *MessagesNotifier::message(const QString &id) const
{
    const qsizetype at = _find(id);
    return at < 0 ? nullptr : &m_state.at(at);
}

// The index gives the time, a binary search finds the first message of that time, and the loop
// checks those sharing it. With times 10, 20, 20, 30 and a message at 20, the search lands on
// position 1 and compares positions 1 and 2. An id missing from the index costs no search at all.
qsizetype MessagesNotifier::_find(const QString &id) const
{
    const auto known = m_msById.constFind(id);
    if (known == m_msById.cend())
        return -1;
    const qint64 ms = *known;
    const auto first =
        std::lower_bound(m_state.cbegin(), m_state.cend(), ms, [](const Message &m, qint64 t) { return msOf(m) < t; });
    for (auto it = first; it != m_state.cend() && msOf(*it) == ms; ++it) {
        if (it->id == id)
            return it - m_state.cbegin();
    }
    // Out of time order (a clock set back between two sends): walk, newest first.
    for (qsizetype i = m_state.size() - 1; i >= 0; --i) {
        if (m_state.at(i).id == id)
            return i;
    }
    return -1;
}

// Walks back from the end, where late messages usually belong, and stops at the first one not
// newer. Inserting 20 into 10, 20, 30 gives position 2, after its equal.
qsizetype MessagesNotifier::_insertByTime(const Message &m)
{
    qsizetype at = m_state.size();
    while (at > 0 && m_state.at(at - 1).time > m.time)
        --at;
    m_state.insert(at, m);
    m_msById.insert(m.id, msOf(m));
    return at;
}

// The state is a copy-on-write list: changing it in place gives watchers a
// new value while any copy they hold keeps the old one, and a long
// conversation is not copied whole for every status tick.
void MessagesNotifier::_replace(qsizetype at, const Message &next)
{
    const QString &was = m_state.at(at).id;
    const bool sameId = was == next.id;
    if (!sameId) {
        // The old id is a reference into the list, so it has to leave the index before the
        // assignment below overwrites it.
        m_msById.remove(was);
        m_msById.insert(next.id, msOf(next));
    }
    m_state[at] = next;
    announce(sameId ? Change{Change::Kind::Replaced, at, {}} : Change{});
}

// The id travels with the change because the list can no longer supply it.
void MessagesNotifier::_removeAt(qsizetype at, const QString &id)
{
    m_state.removeAt(at);
    m_msById.remove(id);
    announce({Change::Kind::Removed, at, id});
}

// An empty id skips the comparison, for callers that may have changed any part of the list.
void MessagesNotifier::_bumpNewest(const QString &changedId)
{
    // Only while the changed message is the newest: an edited text must not
    // revert, a deleted message must not come back and the chat must not
    // move back behind a newer message.
    if (!m_state.isEmpty() && (changedId.isEmpty() || m_state.constLast().id == changedId))
        m_deps.chats.bumpLastMessage(m_state.constLast());
}

void MessagesNotifier::_applyStoredNewest(MessagePage page)
{
    // Read before a message shown from the backend's page was deleted here.
    if (m_deps.forgotten)
        page.messages.removeIf([this](const Message &m) { return m_deps.forgotten->forgets(m); });
    if (m_disposed || page.messages.isEmpty())
        return;
    m_storeOlder = page.moreBefore;
    if (m_loaded) {
        // The backend was first; what it said is newer than the stored copy.
        _merge(page.messages, false);
        return;
    }
    m_loaded = true;
    QList<Message> next = page.messages;
    for (const Message &m : std::as_const(m_state)) {
        if (std::none_of(page.messages.cbegin(), page.messages.cend(), [&](const Message &p) { return p.id == m.id; }))
            next.append(m);
    }
    publish(std::move(next));
}

// Adds what is missing by time. A message already held is overwritten only when the page is
// fresher, so a stored copy can't undo what the backend said. Nothing is announced if nothing
// changed.
void MessagesNotifier::_merge(const QList<Message> &page, bool fresher)
{
    bool changed = false;
    for (const Message &m : page) {
        const qsizetype at = _find(m.id);
        if (at < 0) {
            _insertByTime(m);
            changed = true;
        } else if (fresher && m_state.at(at) != m) {
            m_state[at] = m;
            changed = true;
        }
    }
    if (!changed)
        return;
    announce({});
    _bumpNewest({});
}

// An empty beforeId marks the newest page, which fills the list or merges into it. Any other id
// marks an older page, which is put in front.
void MessagesNotifier::applyPage(const QString &beforeId, const QList<Message> &page, bool moreBefore)
{
    if (m_disposed)
        return;
    if (beforeId.isEmpty()) {
        m_backendOlder = moreBefore;
        if (m_loaded) {
            _merge(page, true);
            return;
        }
        m_loaded = true;
        QSet<QString> ids;
        ids.reserve(page.size());
        for (const Message &m : page)
            ids.insert(m.id);
        // What was sent or received during the wait and is not in the page stays after it.
        QList<Message> next = page;
        for (const Message &m : std::as_const(m_state)) {
            if (!ids.contains(m.id))
                next.append(m);
        }
        publish(std::move(next));
        return;
    }
    if (!m_loaded)
        return; // an answer to a question this holder no longer asks
    // Cleared before the check below, so an answer that no longer fits still ends the fetch.
    m_fetching = false;
    m_backendOlder = moreBefore;
    // The page belongs directly before beforeId. If the list now starts with another message,
    // prepending it could break the time order.
    if (m_state.isEmpty() || m_state.constFirst().id != beforeId)
        return;
    _prepend(page);
}

void MessagesNotifier::_prepend(const QList<Message> &page)
{
    QList<Message> older;
    older.reserve(page.size());
    for (const Message &m : page) {
        if (_find(m.id) < 0)
            older.append(m);
    }
    // Still announced, because the fetch has ended and what remains to be read may have changed.
    if (older.isEmpty()) {
        announce({});
        return;
    }
    for (const Message &m : std::as_const(older))
        m_msById.insert(m.id, msOf(m));
    // Opens the gap in one step, so the held messages shift once rather than once per older
    // message. With 48 new ones, the former first message is now at position 48.
    m_state.insert(0, older.size(), Message{});
    std::move(older.begin(), older.end(), m_state.begin());
    announce({Change::Kind::Prepended, older.size(), {}});
}

void MessagesNotifier::fetchOlder()
{
    if (!canFetchOlder() || m_state.isEmpty())
        return;
    m_fetching = true;
    const QString before = m_state.constFirst().id;
    if (!m_storeOlder) {
        _askBackendBefore();
        return;
    }
    QPointer<MessagesNotifier> self(this);
    m_deps.store.loadBefore(m_chatId, before, m_deps.pageSize, [self, before](MessagePage page) {
        if (self)
            self->_applyStoredOlder(before, page);
    });
}

void MessagesNotifier::_askBackendBefore()
{
    // The message itself, not only its id: one from the store may be unknown
    // to the backend, which then finds the place by its server id or time.
    m_deps.backend.requestHistoryBefore(m_state.constFirst(), m_deps.pageSize);
}

void MessagesNotifier::_applyStoredOlder(const QString &beforeId, const MessagePage &page)
{
    if (m_disposed)
        return;
    if (m_state.isEmpty() || m_state.constFirst().id != beforeId) {
        m_fetching = false;
        return;
    }
    m_storeOlder = page.moreBefore && !page.messages.isEmpty();
    if (page.messages.isEmpty() && m_backendOlder) {
        _askBackendBefore();
        return;
    }
    m_fetching = false;
    _prepend(page.messages);
}

void MessagesNotifier::_storeAndSend(const Message &m)
{
    QPointer<MessagesNotifier> self(this);
    const bool onceStored = m_deps.sendOnceStored;
    m_deps.store.putMessage(m, [self, m, onceStored](bool stored) {
        if (!self)
            return;
        if (!stored)
            self->_fail(m.id);
        // A holder disposed of meanwhile belongs to an account that is
        // going: the store keeps the message as Sending for its next start.
        else if (onceStored && !self->m_disposed)
            self->m_deps.backend.send(m);
    });
    if (!onceStored)
        m_deps.backend.send(m);
}

// Does nothing for a message already failed, which avoids a second announcement.
void MessagesNotifier::_fail(const QString &id)
{
    const qsizetype at = _find(id);
    if (m_disposed || at < 0 || m_state.at(at).status == MessageStatus::Failed)
        return;
    _replace(at, m_state.at(at).copyWith({.status = MessageStatus::Failed}));
    _bumpNewest(id);
}

void MessagesNotifier::send(const QString &text, const std::optional<QString> &replyToId,
                            std::function<void(const Message &)> done)
{
    if (m_disposed)
        return;
    Message m;
    m.id = m_deps.newId();
    m.chatId = m_chatId;
    m.senderId = QStringLiteral("me");
    m.text = text;
    m.time = m_deps.clock.now();
    m.status = MessageStatus::Sending;
    m.type = MessageType::Text;
    m.replyToId = replyToId;
    m_state.append(m);
    m_msById.insert(m.id, msOf(m));
    announce({Change::Kind::Appended, m_state.size() - 1, {}});
    m_deps.chats.bumpLastMessage(m);
    _storeAndSend(m);
    emit messageSent(m.id);
    if (done)
        done(m);
}

void MessagesNotifier::resend(const QString &id)
{
    const qsizetype at = _find(id);
    if (m_disposed || at < 0 || m_state.at(at).status != MessageStatus::Failed)
        return;
    const Message m = m_state.at(at).copyWith({.status = MessageStatus::Sending});
    _replace(at, m);
    _bumpNewest(id);
    _storeAndSend(m);
}

void MessagesNotifier::receive(const Message &message)
{
    // A message already held is ignored, so a repeated delivery adds no second row.
    if (m_disposed || message.chatId != m_chatId || _find(message.id) >= 0)
        return;
    if (m_state.isEmpty() || message.time >= m_state.constLast().time) {
        m_state.append(message);
        m_msById.insert(message.id, msOf(message));
        announce({Change::Kind::Appended, m_state.size() - 1, {}});
        return;
    }
    // Late: it goes after every message not newer than it.
    _insertByTime(message);
    announce({});
}

// Status moves only to a higher enum value, so the declaration order of MessageStatus matters. A
// late report with a lower status but a new id keeps the current status and still takes the id.
void MessagesNotifier::applyStatus(const QString &clientId, const QString &finalId, MessageStatus status)
{
    const qsizetype at = _find(clientId);
    if (m_disposed || at < 0)
        return;
    const Message &now = m_state.at(at);
    // Reports may overtake each other; a failure stands until the message is sent again.
    bool forward = int(status) > int(now.status);
    if (now.status == MessageStatus::Failed)
        forward = false;
    if (!forward && finalId == clientId)
        return;
    Message next = now.copyWith({.status = forward ? status : now.status});
    next.id = finalId.isEmpty() ? clientId : finalId;
    _replace(at, next);
    // The list already holds the new id, so the client id would no longer match the newest
    // message.
    _bumpNewest(next.id);
}

void MessagesNotifier::applyEdit(const QString &id, const QString &text)
{
    const qsizetype at = _find(id);
    if (m_disposed || at < 0)
        return;
    _replace(at, m_state.at(at).copyWith({.text = text, .edited = true}));
    _bumpNewest(id);
}

void MessagesNotifier::applyDelete(const QString &id)
{
    const qsizetype at = _find(id);
    if (m_disposed || at < 0)
        return;
    _removeAt(at, id);
    // An emptied conversation leaves the chat list's last message as it was.
    _bumpNewest({});
}

void MessagesNotifier::edit(const QString &id, const QString &text, std::function<void()> done)
{
    if (m_disposed)
        return;
    // The store and backend are told even if the message isn't in the loaded part of the
    // conversation.
    m_deps.store.updateMessage(m_chatId, id, {.text = text, .edited = true});
    m_deps.backend.edit(m_chatId, id, text);
    const qsizetype at = _find(id);
    if (at >= 0) {
        // Found once: a long conversation is searched a single time per edit.
        _replace(at, m_state.at(at).copyWith({.text = text, .edited = true}));
        _bumpNewest(id);
    } else {
        announce({});
    }
    if (done)
        done();
}

void MessagesNotifier::_forget(const QString &id)
{
    Message gone;
    if (const Message *held = message(id))
        gone = *held;
    gone.chatId = m_chatId;
    gone.id = id;
    if (m_deps.forgotten)
        m_deps.forgotten->forgetMessage(gone);
    m_deps.store.forgetMessage(gone);
}

void MessagesNotifier::deleteHere(const QString &id)
{
    if (m_disposed)
        return;
    _forget(id);
    if (_find(id) >= 0)
        applyDelete(id);
}

void MessagesNotifier::deleteMessage(const QString &id, std::function<void()> done)
{
    if (m_disposed)
        return;
    // The server's archive keeps a message taken back, too.
    _forget(id);
    m_deps.backend.remove(m_chatId, id);
    if (_find(id) >= 0)
        applyDelete(id);
    else
        announce({});
    if (done)
        done();
}
