#include "state/chats_notifier.h"

#include "core/utils/fmt.h"
#include "data/repositories/chat_repository.h"
#include "platform/clock.h"
#include "state/avatar_face.h"
#include "state/typing_chats.h"

#include <QPointer>

ChatsNotifier::ChatsNotifier(ChatRepository &repo, const Clock &clock, TypingChats &typing, QObject *parent)
    : QObject(parent), m_repo(repo), m_clock(clock), m_typing(typing)
{
    _load();
}

void ChatsNotifier::_load()
{
    QPointer<ChatsNotifier> self(this);
    m_repo.getChats([self](QList<Chat> chats) {
        if (!self)
            return;
        // Replaces whatever changed during the wait, as a fresh load does.
        self->m_loaded = true;
        self->publish(std::move(chats));
    });
}

const Chat *ChatsNotifier::find(const QString &id) const
{
    for (const Chat &c : m_state) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

void ChatsNotifier::_update(const QString &id, const std::function<Chat(const Chat &)> &change)
{
    QList<Chat> next;
    next.reserve(m_state.size());
    for (const Chat &c : std::as_const(m_state))
        next.append(c.id == id ? change(c) : c);
    publish(std::move(next));
}

void ChatsNotifier::publish(QList<Chat> next)
{
    m_state = std::move(next);
    ++m_revision;
    emit stateChanged();
}

void ChatsNotifier::bumpLastMessage(const Message &message)
{
    _update(message.chatId, [&](const Chat &c) { return c.copyWith({.lastMessage = message}); });
}

void ChatsNotifier::togglePin(const QString &id)
{
    _update(id, [](const Chat &c) { return c.copyWith({.pinned = !c.pinned}); });
}

void ChatsNotifier::toggleMute(const QString &id)
{
    _update(id, [](const Chat &c) { return c.copyWith({.muted = !c.muted}); });
}

void ChatsNotifier::toggleArchive(const QString &id)
{
    _update(id, [](const Chat &c) { return c.copyWith({.archived = !c.archived}); });
}

void ChatsNotifier::markRead(const QString &id)
{
    _update(id, [](const Chat &c) { return c.copyWith({.unreadCount = 0}); });
}

void ChatsNotifier::deleteChat(const QString &id)
{
    QList<Chat> next;
    for (const Chat &c : std::as_const(m_state)) {
        if (c.id != id)
            next.append(c);
    }
    publish(std::move(next));
}

QVariantMap ChatsNotifier::chatInfo(const QString &id) const
{
    const Chat *c = find(id);
    if (!c)
        return {{QStringLiteral("found"), false}};

    int online = 0;
    for (const PvUser &m : c->members) {
        if (m.isOnline && !m.isMe)
            ++online;
    }
    const bool typing = m_typing.contains(id);
    QString statusKind;
    QString statusText;
    if (typing) {
        statusKind = QStringLiteral("typing");
        statusText = QStringLiteral("yozmoqda...");
    } else if (c->type == ChatType::Saved) {
        statusKind = QStringLiteral("saved");
        statusText = QStringLiteral("bulut xotira");
    } else if (c->type == ChatType::Group) {
        statusKind = QStringLiteral("group");
        statusText = QStringLiteral("%1 a'zo, %2 onlayn").arg(c->members.size()).arg(online);
    } else if (c->user.isOnline) {
        statusKind = QStringLiteral("online");
        statusText = QStringLiteral("onlayn");
    } else {
        statusKind = QStringLiteral("lastSeen");
        statusText = Fmt::lastSeen(c->user.lastSeen, m_clock);
    }

    const AvatarFace face = AvatarFace::forChat(*c);
    return {
        {QStringLiteral("found"), true},
        {QStringLiteral("id"), c->id},
        {QStringLiteral("displayName"), c->displayName()},
        {QStringLiteral("type"), int(c->type)},
        {QStringLiteral("avatarKind"), AvatarFace::kindName(face.kind)},
        {QStringLiteral("avatarColorIndex"), face.colorIndex},
        {QStringLiteral("avatarText"), face.text},
        {QStringLiteral("pinned"), c->pinned},
        {QStringLiteral("muted"), c->muted},
        {QStringLiteral("archived"), c->archived},
        {QStringLiteral("unreadCount"), c->unreadCount},
        {QStringLiteral("userId"), c->user.id},
        {QStringLiteral("memberCount"), int(c->members.size())},
        {QStringLiteral("onlineCount"), online},
        {QStringLiteral("peerOnline"), c->user.isOnline},
        {QStringLiteral("typing"), typing},
        {QStringLiteral("statusKind"), statusKind},
        {QStringLiteral("statusText"), statusText},
    };
}
