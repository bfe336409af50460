#include "state/chats_notifier.h"

#include "data/backend/backend.h"
#include "data/store/message_store.h"
#include "state/contacts.h"
#include "state/forgotten_chats.h"
#include "state/typing_chats.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace {

// `fresh` as it came, with what this device keeps of the chat from `known`,
// and whichever of the two last messages is newer.
Chat withKept(const Chat &fresh, const Chat &known)
{
    ChatChanges kept{.unreadCount = known.unreadCount,
                     .pinned = known.pinned,
                     .muted = known.muted,
                     .archived = known.archived,
                     .draft = known.draft};
    if (!fresh.lastMessage.time.isValid() || known.lastMessage.time > fresh.lastMessage.time)
        kept.lastMessage = known.lastMessage;
    return fresh.copyWith(kept);
}

} // namespace

ChatsNotifier::ChatsNotifier(Backend &backend, MessageStore &store, TypingChats &typing, QObject *parent,
                             Contacts *contacts, ForgottenChats *forgotten)
    : QObject(parent), m_backend(backend), m_store(store), m_typing(typing), m_contacts(contacts),
      m_ownForgotten(forgotten ? nullptr : std::make_unique<ForgottenChats>()),
      m_forgotten(forgotten ? forgotten : m_ownForgotten.get())
{
    connect(&m_backend, &Backend::chatsLoaded, this, &ChatsNotifier::_applyLoaded);
    connect(&m_backend, &Backend::chatChanged, this, [this](const Chat &chat) {
        const Chat *known = find(chat.id);
        _put(withPerson(known ? chat.copyWith({.draft = known->draft}) : chat));
    });
    if (m_contacts)
        connect(m_contacts, &Contacts::changed, this, &ChatsNotifier::personChanged);
    connect(&m_backend, &Backend::chatRemoved, this, &ChatsNotifier::_remove);
    _load();
}

void ChatsNotifier::_load()
{
    QPointer<ChatsNotifier> self(this);
    if (m_ownForgotten)
        m_ownForgotten->load(m_store);
    // A long list shows its first screenful; the rest is read only once that
    // is in, so that reading it does not hold up the first frame.
    m_store.loadFirstChats(firstScreenful, [self](QList<Chat> first) {
        if (!self)
            return;
        if (self->m_state.isEmpty())
            self->_applyStored(first);
        // Archived chats, too, are only in the whole list.
        self->m_store.loadChats([self](QList<Chat> chats) {
            if (!self)
                return;
            self->_applyStored(chats);
            self->m_storeRead = true;
            for (const Chat &c : std::exchange(self->m_toEnsure, {}))
                self->startChat(c);
        });
    });
    m_backend.requestChats();
}

void ChatsNotifier::_applyStored(const QList<Chat> &stored)
{
    if (stored.isEmpty())
        return;
    // What reached the list first (the backend's answer, a message) is newer
    // than the stored copy, but what this device keeps is the store's.
    QList<Chat> next;
    next.reserve(stored.size());
    for (const Chat &c : stored) {
        // Read before it was deleted here.
        if (!m_forgotten->forgets(c.id, c.lastMessage.time) || find(c.id))
            next.append(withPerson(c));
    }
    QHash<QString, qsizetype> at;
    at.reserve(next.size());
    for (qsizetype i = 0; i < next.size(); ++i)
        at.insert(next.at(i).id, i);
    for (const Chat &c : std::as_const(m_state)) {
        const auto it = at.constFind(c.id);
        if (it == at.cend())
            next.append(c);
        else
            next[*it] = withKept(c, next.at(*it));
    }
    m_loaded = true;
    publish(std::move(next));
}

void ChatsNotifier::_applyLoaded(const QList<Chat> &chats)
{
    // A chat known before the list came keeps its settings; one the list does
    // not name stays until the backend removes it.
    QList<Chat> next;
    next.reserve(qMax(chats.size(), m_state.size()));
    QSet<QString> listed;
    listed.reserve(chats.size());
    for (const Chat &fresh : chats) {
        const Chat *known = find(fresh.id);
        if (!known && m_forgotten->forgets(fresh.id, fresh.lastMessage.time))
            continue;
        // A last message deleted here is not shown again as the chat's.
        const Chat c = m_forgotten->withoutForgotten(fresh);
        next.append(withPerson(known ? withKept(c, *known) : c));
        listed.insert(c.id);
    }
    for (const Chat &c : std::as_const(m_state)) {
        if (!listed.contains(c.id))
            next.append(c);
    }
    m_loaded = true;
    publish(std::move(next));
}

void ChatsNotifier::_store(const QString &id, ChatChanges settings)
{
    if (find(id))
        m_store.updateChat(id, settings);
}

void ChatsNotifier::_put(const Chat &chat)
{
    if (indexOf(chat.id) >= 0) {
        _update(chat.id, [&](const Chat &) { return chat; });
        return;
    }
    m_state.append(chat);
    m_index.insert(chat.id, m_state.size() - 1);
    emit stateChanged();
}

void ChatsNotifier::_remove(const QString &id)
{
    if (indexOf(id) < 0)
        return;
    QList<Chat> next;
    next.reserve(m_state.size());
    for (const Chat &c : std::as_const(m_state)) {
        if (c.id != id)
            next.append(c);
    }
    publish(std::move(next));
}

void ChatsNotifier::receive(const Message &message, const PvUser &peer, bool caughtUp)
{
    const bool counts = !message.isOwn() && message.status != MessageStatus::Read && !onScreen(message.chatId);
    if (indexOf(message.chatId) < 0) {
        Chat chat;
        chat.id = message.chatId;
        chat.type = ChatType::Private;
        chat.user = peer;
        chat.lastMessage = message;
        chat.unreadCount = counts ? 1 : 0;
        _put(chat);
    } else {
        _update(message.chatId, [&](const Chat &c) {
            ChatChanges changes;
            // An older message finds its place in the conversation, not at the top of the list.
            if (!c.lastMessage.time.isValid() || message.time >= c.lastMessage.time)
                changes.lastMessage = message;
            if (counts)
                changes.unreadCount = c.unreadCount + 1;
            return c.copyWith(changes);
        });
    }
    if (message.isOwn())
        return;
    if (caughtUp)
        emit caughtUpMessage(message);
    else
        emit incomingMessage(message);
}

void ChatsNotifier::applyStatus(const QString &chatId, const QString &clientId, const QString &finalId,
                                MessageStatus status)
{
    const Chat *c = find(chatId);
    if (!c || c->lastMessage.id != clientId)
        return;
    _update(chatId, [&](const Chat &chat) {
        Message m = chat.lastMessage.copyWith({.status = status});
        m.id = finalId;
        return chat.copyWith({.lastMessage = m});
    });
}

void ChatsNotifier::startChat(const Chat &chat)
{
    if (chat.id.isEmpty() || find(chat.id))
        return;
    const Chat c = withPerson(chat);
    m_store.putChats({c});
    _put(c);
}

void ChatsNotifier::ensureChat(const Chat &chat)
{
    if (m_storeRead)
        startChat(chat);
    else
        m_toEnsure.append(chat);
}

Chat ChatsNotifier::withPerson(Chat chat) const
{
    if (m_contacts && chat.type == ChatType::Private) {
        if (std::optional<PvUser> known = m_contacts->find(chat.user.id))
            chat.user = std::move(*known);
    }
    return chat;
}

void ChatsNotifier::personChanged(const QString &userId)
{
    const std::optional<PvUser> known = m_contacts->find(userId);
    if (!known)
        return;
    // Usually one chat; a long list is walked, not rebuilt.
    for (qsizetype i = 0; i < m_state.size(); ++i) {
        const Chat &c = m_state.at(i);
        if (c.type == ChatType::Private && c.user.id == userId && !(c.user == *known)) {
            const QString id = c.id;
            _update(id, [&](const Chat &chat) {
                Chat next = chat;
                next.user = *known;
                return next;
            });
        }
    }
}

void ChatsNotifier::setOnScreen(const QString &id, bool shown)
{
    int &n = m_onScreen[id];
    n = qMax(0, n + (shown ? 1 : -1));
    if (n == 0)
        m_onScreen.remove(id);
}

const Chat *ChatsNotifier::find(const QString &id) const
{
    const qsizetype i = indexOf(id);
    return i < 0 ? nullptr : &m_state.at(i);
}

// The state is a copy-on-write list: changing one chat in place gives
// watchers a new value while any copy they hold keeps the old one, and a long
// list is not copied whole for every new message.
void ChatsNotifier::_update(const QString &id, const std::function<Chat(const Chat &)> &change)
{
    const qsizetype i = indexOf(id);
    if (i >= 0) {
        m_state[i] = change(m_state.at(i));
        m_changedId = id;
    }
    emit stateChanged();
    m_changedId.clear();
}

void ChatsNotifier::publish(QList<Chat> next)
{
    m_state = std::move(next);
    // A list of its own now, while a full change is being made anyway, rather
    // than a copy of all of it at the first changed chat.
    m_state.detach();
    m_index.clear();
    m_index.reserve(m_state.size());
    // The first of two chats with one id is the one find() returns.
    for (qsizetype i = m_state.size() - 1; i >= 0; --i)
        m_index.insert(m_state.at(i).id, i);
    emit stateChanged();
}

void ChatsNotifier::bumpLastMessage(const Message &message)
{
    _update(message.chatId, [&](const Chat &c) { return c.copyWith({.lastMessage = message}); });
}

void ChatsNotifier::togglePin(const QString &id)
{
    if (const Chat *c = find(id))
        m_backend.setPinned(id, !c->pinned);
    _update(id, [](const Chat &c) { return c.copyWith({.pinned = !c.pinned}); });
    if (const Chat *c = find(id))
        _store(id, {.pinned = c->pinned});
}

void ChatsNotifier::toggleMute(const QString &id)
{
    if (const Chat *c = find(id))
        m_backend.setMuted(id, !c->muted);
    _update(id, [](const Chat &c) { return c.copyWith({.muted = !c.muted}); });
    if (const Chat *c = find(id))
        _store(id, {.muted = c->muted});
}

void ChatsNotifier::toggleArchive(const QString &id)
{
    if (const Chat *c = find(id))
        m_backend.setArchived(id, !c->archived);
    _update(id, [](const Chat &c) { return c.copyWith({.archived = !c.archived}); });
    if (const Chat *c = find(id))
        _store(id, {.archived = c->archived});
}

void ChatsNotifier::markRead(const QString &id)
{
    if (const Chat *c = find(id); c && c->unreadCount > 0)
        m_backend.markRead(id, c->lastMessage.id);
    _update(id, [](const Chat &c) { return c.copyWith({.unreadCount = 0}); });
    _store(id, {.unreadCount = 0});
}

void ChatsNotifier::applyRead(const QString &id, int unread)
{
    const Chat *c = find(id);
    if (!c || c->unreadCount <= unread)
        return;
    _update(id, [&](const Chat &chat) { return chat.copyWith({.unreadCount = unread}); });
    _store(id, {.unreadCount = unread});
}

void ChatsNotifier::setDraft(const QString &id, const QString &text)
{
    const Chat *c = find(id);
    if (!c || c->draft == text)
        return;
    _update(id, [&](const Chat &chat) { return chat.copyWith({.draft = text}); });
    _store(id, {.draft = text});
}

ChatsNotifier::~ChatsNotifier() = default;

void ChatsNotifier::deleteChat(const QString &id)
{
    // The store keeps the same mark with the chat's removal.
    if (const Chat *c = find(id))
        m_forgotten->forget(id, c->lastMessage.time);
    m_backend.deleteChat(id);
    m_store.removeChat(id);
    QList<Chat> next;
    for (const Chat &c : std::as_const(m_state)) {
        if (c.id != id)
            next.append(c);
    }
    publish(std::move(next));
}

std::optional<ChatHeader> ChatsNotifier::header(const QString &id) const
{
    const Chat *c = find(id);
    if (!c)
        return std::nullopt;

    ChatHeader h;
    h.id = c->id;
    h.displayName = c->displayName();
    h.type = c->type;
    h.userId = c->user.id;
    h.muted = c->muted;
    if (m_typing.contains(id)) {
        h.status = ChatHeader::Status::Typing;
    } else if (c->type == ChatType::Saved) {
        h.status = ChatHeader::Status::Saved;
    } else if (c->type == ChatType::Group) {
        h.status = ChatHeader::Status::Group;
        h.memberCount = c->members.size();
        h.onlineMembers = std::count_if(c->members.cbegin(), c->members.cend(),
                                        [](const PvUser &m) { return m.isOnline && !m.isMe; });
    } else if (c->user.isOnline) {
        h.status = ChatHeader::Status::Online;
    } else {
        h.status = ChatHeader::Status::LastSeen;
        h.lastSeen = c->user.lastSeen;
    }
    return h;
}
