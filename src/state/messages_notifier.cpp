#include "state/messages_notifier.h"

#include "data/repositories/chat_repository.h"
#include "platform/clock.h"
#include "state/chats_notifier.h"
#include "state/typing_chats.h"

#include <QPointer>
#include <array>

namespace {
const QString autoReplyChat = QStringLiteral("c2");
const QString replySender = QStringLiteral("u2");
const std::array<QString, 4> cannedReplies = {
    QStringLiteral("Xo'p, tushundim 😊"),
    QStringLiteral("Yaxshi, keyin gaplashamiz"),
    QStringLiteral("Rahmat, Rustavel!"),
    QStringLiteral("Mayli, kelishdik 👍"),
};
} // namespace

MessagesNotifier::MessagesNotifier(const QString &chatId, Deps deps, QObject *parent)
    : QObject(parent), m_chatId(chatId), m_deps(deps)
{
    _load();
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

void MessagesNotifier::_load()
{
    QPointer<MessagesNotifier> self(this);
    m_deps.repo.getMessages(m_chatId, [self](QList<Message> messages) {
        if (!self || self->m_disposed)
            return;
        self->m_loaded = true;
        self->publish(std::move(messages));
    });
}

// The state is a copy-on-write list: changing it in place gives watchers a
// new value while any copy they hold keeps the old one, and a long
// conversation is not copied whole for every status tick.
void MessagesNotifier::_replace(const QString &id, const std::function<Message(const Message &)> &change)
{
    // Ids are unique; the messages changed most are the newest.
    for (qsizetype i = m_state.size() - 1; i >= 0; --i) {
        if (m_state.at(i).id == id) {
            m_state[i] = change(m_state.at(i));
            announce({Change::Kind::Replaced, i, {}});
            return;
        }
    }
    announce({});
}

void MessagesNotifier::_timer(int ms, std::function<void()> action)
{
    QPointer<MessagesNotifier> self(this);
    m_timers.append(m_deps.scheduler.schedule(ms, [self, action = std::move(action)] {
        if (self && !self->m_disposed)
            action();
    }));
}

void MessagesNotifier::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    for (const Scheduler::TimerId id : std::as_const(m_timers))
        m_deps.scheduler.cancel(id);
}

void MessagesNotifier::send(const QString &text, const std::optional<QString> &replyToId,
                            std::function<void(const Message &)> done)
{
    QPointer<MessagesNotifier> self(this);
    m_deps.repo.sendMessage(m_chatId, text, replyToId, [self, done = std::move(done)](Message m) {
        if (!self || self->m_disposed)
            return;
        self->m_state.append(m);
        self->announce({Change::Kind::Appended, self->m_state.size() - 1, {}});
        self->m_deps.chats.bumpLastMessage(m);
        self->_timer(sentDelayMs, [self, id = m.id] { self->_advanceStatus(id, MessageStatus::Sent); });
        self->_timer(readDelayMs, [self, id = m.id] { self->_advanceStatus(id, MessageStatus::Read); });
        if (self->m_chatId == autoReplyChat)
            self->_simulateReply();
        emit self->messageSent(m.id);
        if (done)
            done(m);
    });
}

void MessagesNotifier::_advanceStatus(const QString &id, MessageStatus status)
{
    _replace(id, [status](const Message &m) { return m.copyWith({.status = status}); });
    // The chat list gets the message as it stands now, and only while it is
    // still the newest: an edited text must not revert, a deleted message must
    // not come back and the chat must not move back behind a newer message.
    if (!m_state.isEmpty() && m_state.constLast().id == id)
        m_deps.chats.bumpLastMessage(m_state.constLast());
}

void MessagesNotifier::_simulateReply()
{
    _timer(typingDelayMs, [this] {
        QSet<QString> typing = m_deps.typing.state();
        typing.insert(m_chatId);
        m_deps.typing.set(std::move(typing));
    });
    _timer(replyDelayMs, [this] {
        QSet<QString> typing = m_deps.typing.state();
        typing.remove(m_chatId);
        m_deps.typing.set(std::move(typing));

        Message reply;
        reply.id = QStringLiteral("r_%1").arg(m_deps.clock.nowMicros());
        reply.chatId = m_chatId;
        reply.senderId = replySender;
        reply.text = cannedReplies[size_t(m_replyIndex % int(cannedReplies.size()))];
        ++m_replyIndex;
        reply.time = m_deps.clock.now();
        reply.status = MessageStatus::Read;
        reply.type = MessageType::Text;

        m_state.append(reply);
        announce({Change::Kind::Appended, m_state.size() - 1, {}});
        // A reply never raises the unread count.
        m_deps.chats.bumpLastMessage(reply);
        emit m_deps.chats.incomingMessage(reply);
    });
}

void MessagesNotifier::edit(const QString &id, const QString &text, std::function<void()> done)
{
    QPointer<MessagesNotifier> self(this);
    m_deps.repo.editMessage(m_chatId, id, text, [self, id, text, done = std::move(done)] {
        if (!self || self->m_disposed)
            return;
        self->_replace(id, [&](const Message &m) { return m.copyWith({.text = text, .edited = true}); });
        const QList<Message> &list = self->m_state;
        if (!list.isEmpty() && list.constLast().id == id)
            self->m_deps.chats.bumpLastMessage(list.constLast());
        if (done)
            done();
    });
}

void MessagesNotifier::deleteMessage(const QString &id, std::function<void()> done)
{
    QPointer<MessagesNotifier> self(this);
    m_deps.repo.deleteMessage(m_chatId, id, [self, id, done = std::move(done)] {
        if (!self || self->m_disposed)
            return;
        QList<Message> &state = self->m_state;
        qsizetype at = state.size() - 1;
        while (at >= 0 && state.at(at).id != id)
            --at;
        if (at >= 0) {
            state.removeAt(at);
            self->announce({Change::Kind::Removed, at, id});
        } else {
            self->announce({});
        }
        // An emptied conversation leaves the chat list's last message as it was.
        if (!self->m_state.isEmpty())
            self->m_deps.chats.bumpLastMessage(self->m_state.constLast());
        if (done)
            done();
    });
}
