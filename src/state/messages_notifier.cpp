#include "state/messages_notifier.h"

#include "data/backend/backend.h"
#include "platform/clock.h"
#include "state/chats_notifier.h"

#include <QSet>

MessagesNotifier::MessagesNotifier(const QString &chatId, Deps deps, QObject *parent)
    : QObject(parent), m_chatId(chatId), m_deps(std::move(deps))
{
    m_fetching = true;
    m_deps.backend.requestHistory(m_chatId, {}, m_deps.pageSize);
}

MessagesNotifier::~MessagesNotifier()
{
    dispose();
}

void MessagesNotifier::publish(QList<Message> next)
{
    m_state = std::move(next);
    // A list of its own now, with room to grow, while the conversation
    // loads: rather than a copy of all of it at the first message sent.
    m_state.reserve(m_state.size() + m_state.size() / 8 + 16);
    announce({});
}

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

qsizetype MessagesNotifier::_find(const QString &id) const
{
    // The messages changed most are the newest.
    for (qsizetype i = m_state.size() - 1; i >= 0; --i) {
        if (m_state.at(i).id == id)
            return i;
    }
    return -1;
}

// The state is a copy-on-write list: changing it in place gives watchers a
// new value while any copy they hold keeps the old one, and a long
// conversation is not copied whole for every status tick.
void MessagesNotifier::_replace(qsizetype at, const Message &next)
{
    const bool sameId = m_state.at(at).id == next.id;
    m_state[at] = next;
    announce(sameId ? Change{Change::Kind::Replaced, at, {}} : Change{});
}

void MessagesNotifier::_removeAt(qsizetype at, const QString &id)
{
    m_state.removeAt(at);
    announce({Change::Kind::Removed, at, id});
}

void MessagesNotifier::_bumpNewest(const QString &changedId)
{
    // Only while the changed message is the newest: an edited text must not
    // revert, a deleted message must not come back and the chat must not
    // move back behind a newer message.
    if (!m_state.isEmpty() && (changedId.isEmpty() || m_state.constLast().id == changedId))
        m_deps.chats.bumpLastMessage(m_state.constLast());
}

void MessagesNotifier::applyPage(const QString &beforeId, const QList<Message> &page, bool moreBefore)
{
    if (m_disposed)
        return;
    const bool first = beforeId.isEmpty();
    if (first != !m_loaded)
        return; // an answer to a question this holder no longer asks
    m_fetching = false;
    m_moreBefore = moreBefore;
    QSet<QString> ids;
    ids.reserve(page.size());
    for (const Message &m : page)
        ids.insert(m.id);
    if (first) {
        m_loaded = true;
        // What was sent or received during the wait and is not in the page stays after it.
        QList<Message> next = page;
        for (const Message &m : std::as_const(m_state)) {
            if (!ids.contains(m.id))
                next.append(m);
        }
        publish(std::move(next));
        return;
    }
    if (m_state.isEmpty() || m_state.constFirst().id != beforeId)
        return;
    QList<Message> older;
    older.reserve(page.size());
    for (const Message &m : page) {
        if (_find(m.id) < 0)
            older.append(m);
    }
    if (older.isEmpty()) {
        announce({});
        return;
    }
    m_state.insert(0, older.size(), Message{});
    std::move(older.begin(), older.end(), m_state.begin());
    announce({Change::Kind::Prepended, older.size(), {}});
}

void MessagesNotifier::fetchOlder()
{
    if (!canFetchOlder() || m_state.isEmpty())
        return;
    m_fetching = true;
    m_deps.backend.requestHistory(m_chatId, m_state.constFirst().id, m_deps.pageSize);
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
    announce({Change::Kind::Appended, m_state.size() - 1, {}});
    m_deps.chats.bumpLastMessage(m);
    m_deps.backend.send(m);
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
    m_deps.backend.send(m);
}

void MessagesNotifier::receive(const Message &message)
{
    if (m_disposed || message.chatId != m_chatId || _find(message.id) >= 0)
        return;
    if (m_state.isEmpty() || message.time >= m_state.constLast().time) {
        m_state.append(message);
        announce({Change::Kind::Appended, m_state.size() - 1, {}});
        return;
    }
    // Late: it goes after every message not newer than it.
    qsizetype at = m_state.size();
    while (at > 0 && m_state.at(at - 1).time > message.time)
        --at;
    m_state.insert(at, message);
    announce({});
}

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
    m_deps.backend.edit(m_chatId, id, text);
    const qsizetype at = _find(id);
    if (at >= 0) {
        // Found once: a long conversation is walked a single time per edit.
        _replace(at, m_state.at(at).copyWith({.text = text, .edited = true}));
        _bumpNewest(id);
    } else {
        announce({});
    }
    if (done)
        done();
}

void MessagesNotifier::deleteMessage(const QString &id, std::function<void()> done)
{
    if (m_disposed)
        return;
    m_deps.backend.remove(m_chatId, id);
    if (_find(id) >= 0)
        applyDelete(id);
    else
        announce({});
    if (done)
        done();
}
