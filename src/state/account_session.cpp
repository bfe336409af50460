#include "state/account_session.h"

#include "models/chat_address.h"
#include "platform/clock.h"
#include "state/chats_notifier.h"
#include "state/contact_requests.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"
#include "state/typing_chats.h"

#include <QPointer>

AccountSession::AccountSession(std::unique_ptr<Backend> backend, std::unique_ptr<MessageStore> store,
                               std::shared_ptr<void> keep, const Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_keep(std::move(keep)), m_store(std::move(store)),
      m_backend(std::move(backend)), m_contacts(new Contacts(this)), m_requests(new ContactRequests(this)),
      m_typing(new TypingChats(this))
{
    Backend *b = m_backend.get();
    MessageStore *s = m_store.get();
    connect(b, &Backend::connectionChanged, this, &AccountSession::connectionChanged);
    connect(b, &Backend::contactChanged, this, [this, s](const PvUser &user) {
        s->putContacts({user});
        m_contacts->put(user);
    });
    connect(b, &Backend::contactRequested, m_requests, &ContactRequests::add);
    connect(b, &Backend::contactRequestEnded, m_requests, &ContactRequests::remove);
    connect(b, &Backend::chatsLoaded, this, [this, s](const QList<Chat> &chats) {
        // A chat deleted here does not come back with the server's copy of
        // its messages, nor a message deleted here as a chat's last one.
        QList<Chat> kept;
        for (const Chat &c : chats) {
            if (!m_forgotten.forgets(c.id, c.lastMessage.time) || (m_chats && m_chats->find(c.id)))
                kept.append(m_forgotten.withoutForgotten(c));
        }
        s->putChats(kept);
    });
    connect(b, &Backend::chatChanged, this, [s](const Chat &chat) {
        // A change the backend reports is the chat's new state, settings included.
        s->putChats({chat});
        s->updateChat(
            chat.id,
            {.unreadCount = chat.unreadCount, .pinned = chat.pinned, .muted = chat.muted, .archived = chat.archived});
    });
    connect(b, &Backend::chatRemoved, this, [s](const QString &chatId) { s->removeChat(chatId); });
    connect(b, &Backend::typingChanged, this, [this](const QString &chatId, bool on) {
        QSet<QString> typing = m_typing->state();
        if (on)
            typing.insert(chatId);
        else
            typing.remove(chatId);
        m_typing->set(std::move(typing));
    });
    connect(b, &Backend::historyPage, this,
            [this, s](const QString &chatId, const QString &beforeId, const QList<Message> &all, bool more) {
                QList<Message> page;
                for (const Message &m : all) {
                    if (!m_forgotten.forgets(chatId, m.time) && !m_forgotten.forgets(m))
                        page.append(m);
                }
                if (!page.isEmpty())
                    s->putMessages(page);
                if (MessagesNotifier *n = findMessages(chatId))
                    n->applyPage(beforeId, page, more);
            });
    connect(b, &Backend::messageReceived, this, &AccountSession::onReceived);
    connect(b, &Backend::messageStatus, this, &AccountSession::onStatus);
    connect(b, &Backend::messageEdited, this, &AccountSession::applyEdit);
    connect(b, &Backend::messageDeleted, this, &AccountSession::applyDelete);
    connect(b, &Backend::messageEditedBy, this,
            [this](const QString &chatId, const QString &id, const QString &text, const QString &authorId) {
                ifWrittenBy(chatId, id, authorId, [this, chatId, id, text] { applyEdit(chatId, id, text); });
            });
    connect(b, &Backend::messageDeletedBy, this,
            [this](const QString &chatId, const QString &id, const QString &authorId) {
                ifWrittenBy(chatId, id, authorId, [this, chatId, id] { applyDelete(chatId, id); });
            });
    connect(b, &Backend::messagesCaughtUp, this, &AccountSession::onCaughtUp);
    connect(b, &Backend::chatRead, this, &AccountSession::onChatRead);
    m_forgotten.load(*s);
    // The people known from before; whatever the backend says of them is
    // newer. Nobody is online until the backend says so now.
    QPointer<Contacts> contacts(m_contacts);
    s->loadContacts([contacts](const QList<PvUser> &known) {
        for (PvUser u : known) {
            u.isOnline = false;
            if (contacts && !contacts->contains(u.id))
                contacts->put(u);
        }
    });
    // Where the stored history ends, and what never heard back, before the
    // first connection: both are answered long before it is made.
    QPointer<AccountSession> self(this);
    s->loadNewestServerId([self](const QString &serverId) {
        if (self)
            self->m_backend->catchUpFrom(serverId);
    });
    s->loadSending([self](const QList<Message> &pending) {
        for (const Message &m : pending) {
            if (self)
                self->m_backend->send(m);
        }
    });
    m_backend->start();
}

AccountSession::~AccountSession()
{
    // The backend stops first, so nothing it had pending reaches a holder on its way out.
    m_backend->stop();
    // The holders are deleted here, while the backend and store they were built with still exist.
    // Messages holders go before the chats holder, which they were given too.
    qDeleteAll(m_messages);
    m_messages.clear();
    delete m_chats;
    m_chats = nullptr;
    m_backend.reset();
}

ChatsNotifier *AccountSession::chats()
{
    if (!m_chats) {
        m_chats = new ChatsNotifier(*m_backend, *m_store, *m_typing, this, m_contacts, &m_forgotten);
        if (onServer())
            m_chats->ensureChat(savedChat());
    }
    return m_chats;
}

MessagesNotifier *AccountSession::messages(const QString &chatId)
{
    if (MessagesNotifier *held = m_messages.value(chatId))
        return held;
    auto *holder = new MessagesNotifier(chatId,
                                        {.backend = *m_backend,
                                         .store = *m_store,
                                         .chats = *chats(),
                                         .clock = m_clock,
                                         .newId = [this] { return newClientId(); },
                                         .sendOnceStored = !m_store->appliesAtOnce(),
                                         .forgotten = &m_forgotten},
                                        this);
    // Held before it asks, so that an answer within the request finds it.
    m_messages.insert(chatId, holder);
    holder->start();
    return holder;
}

QString AccountSession::addContact(const QString &address)
{
    const QString id = ChatAddress::normalized(address);
    if (id.isEmpty() || !onServer())
        return {};
    if (id == savedChatId())
        return id;
    m_backend->addContact(id);
    Chat chat;
    chat.id = id;
    chat.type = ChatType::Private;
    chat.user = personOf(id);
    chats()->startChat(chat);
    return id;
}

void AccountSession::answerContactRequest(const QString &address, bool accept)
{
    // Only a request the list holds: the backend knows no other.
    if (m_requests->remove(address))
        m_backend->answerContactRequest(address, accept);
}

Chat AccountSession::savedChat() const
{
    Chat saved;
    saved.id = savedChatId();
    saved.type = ChatType::Saved;
    saved.user = personOf(saved.id);
    saved.user.isMe = true;
    return saved;
}

PvUser AccountSession::personOf(const QString &id) const
{
    if (std::optional<PvUser> known = m_contacts->find(id))
        return *known;
    PvUser u = Contacts::stranger(id);
    // On a server everyone is an address: named by its first part until the server says more.
    if (onServer() && !ChatAddress::normalized(id).isEmpty()) {
        u.address = id;
        u.firstName = id.section(QLatin1Char('@'), 0, 0);
    }
    return u;
}

QString AccountSession::newClientId()
{
    // The counter keeps ids apart when two are made in the same microsecond: at time 5000 with the
    // counter at 3 the id is local_5000_3, and the next one ends in _4.
    return QStringLiteral("local_%1_%2").arg(m_clock.nowMicros()).arg(m_counter++);
}

void AccountSession::onReceived(const Message &message)
{
    if (message.chatId.isEmpty() || message.id.isEmpty() || m_forgotten.forgets(message))
        return;
    m_store->putMessage(message);
    show(message);
}

void AccountSession::show(const Message &message, QHash<QString, bool> *caughtUp)
{
    if (MessagesNotifier *n = findMessages(message.chatId))
        n->receive(message);
    // What the user writes to their own address opens the saved messages, never a chat with themselves.
    if (onServer() && message.chatId == savedChatId())
        chats()->startChat(savedChat());
    const bool known = chats()->find(message.chatId) != nullptr;
    // A chat that starts with this message is with its sender, or with the
    // chat's own id when the user wrote it from another device.
    const QString peer = message.isOwn() ? message.chatId : message.senderId;
    if (onServer() && !known && !m_contacts->contains(peer) && peer != savedChatId()) {
        // Someone not among the contacts writes first: known from now on by their address.
        const PvUser stranger = personOf(peer);
        m_store->putContacts({stranger});
        m_contacts->put(stranger);
    }
    chats()->receive(message, personOf(peer), caughtUp != nullptr);
    if (!caughtUp)
        saveChat(message.chatId, known);
    else if (!caughtUp->contains(message.chatId))
        caughtUp->insert(message.chatId, known);
}

void AccountSession::saveChat(const QString &chatId, bool known)
{
    if (const Chat *chat = chats()->find(chatId)) {
        if (known)
            m_store->updateChat(chat->id, {.unreadCount = chat->unreadCount});
        else
            m_store->putChats({*chat});
    }
}

void AccountSession::onStatus(const QString &chatId, const QString &clientId, const QString &finalId,
                              MessageStatus status)
{
    MessagesNotifier *n = findMessages(chatId);
    if (n)
        n->applyStatus(clientId, finalId, status);
    else
        chats()->applyStatus(chatId, clientId, finalId, status);

    // An empty final id means the message keeps its client id. With client id local_5_0 and final
    // id m9 the message is looked up as m9; with no final id, as local_5_0.
    const QString id = finalId.isEmpty() ? clientId : finalId;
    // The message under its final id is stored before the one under the
    // client's id goes, so no moment lacks it.
    if (const Message *held = n ? n->message(id) : nullptr) {
        m_store->putMessage(*held);
        // With an unchanged id this removal would delete the message just stored.
        if (id != clientId)
            m_store->removeMessage(chatId, clientId);
        return;
    }
    // No rename is involved, so the stored message only needs its new status.
    if (id == clientId) {
        m_store->updateMessage(chatId, id, {.status = status});
        return;
    }
    // The session and its store may be gone when the load answers, so the callback holds a guarded
    // pointer and captures the ids by value.
    QPointer<MessageStore> store(m_store.get());
    m_store->loadMessage(chatId, clientId, [store, chatId, clientId, id, status](std::optional<Message> was) {
        if (!store || !was)
            return;
        // The stored message is the source for everything but status and id. If none was found
        // under the client id, nothing is written.
        Message renamed = was->copyWith({.status = status});
        renamed.id = id;
        store->putMessage(renamed);
        store->removeMessage(chatId, clientId);
    });
}

void AccountSession::onCaughtUp(const QList<Message> &messages)
{
    QList<Message> usable;
    for (const Message &m : messages) {
        // A chat removed here stays removed for what it held then.
        if (!m.chatId.isEmpty() && !m.id.isEmpty() && !m_forgotten.forgets(m))
            usable.append(m);
    }
    QPointer<AccountSession> self(this);
    m_store->addNewMessages(usable, [self, usable](bool stored, const QList<Message> &added) {
        if (!self)
            return;
        // What the store could not take is shown all the same: a
        // conversation knows the ones it holds by their ids. Each chat's row
        // is written once for the lot, not once a message.
        QHash<QString, bool> touched;
        for (const Message &m : stored ? added : usable)
            self->show(m, &touched);
        for (auto it = touched.cbegin(); it != touched.cend(); ++it)
            self->saveChat(it.key(), it.value());
    });
}

// Asked of the store, so that it comes after every caught-up message before
// it: what arrived after the mark stays unread.
void AccountSession::onChatRead(const QString &chatId, const QString &upToId)
{
    QPointer<AccountSession> self(this);
    m_store->loadMessage(chatId, upToId, [self, chatId, upToId](const std::optional<Message> &marked) {
        if (!self || !marked)
            return;
        ChatsNotifier *chats = self->chats();
        const Chat *chat = chats->find(chatId);
        if (!chat)
            return;
        int unread = 0;
        if (const MessagesNotifier *n = self->findMessages(chatId); n && n->message(upToId)) {
            // Someone else's messages after the marked one are still unread.
            bool after = false;
            for (const Message &m : n->state()) {
                unread += after && !m.isOwn() ? 1 : 0;
                after = after || m.id == upToId;
            }
        } else if (marked->time < chat->lastMessage.time && chat->lastMessage.id != upToId) {
            return; // read only up to an older message: what came after cannot be counted here
        }
        chats->applyRead(chatId, unread);
    });
}

void AccountSession::applyEdit(const QString &chatId, const QString &id, const QString &text)
{
    m_store->updateMessage(chatId, id, {.text = text, .edited = true});
    if (MessagesNotifier *n = findMessages(chatId))
        n->applyEdit(id, text);
}

// Taken back by its author: the server's archive still holds it, so it is
// remembered like one deleted here, or an older page would bring it back.
void AccountSession::applyDelete(const QString &chatId, const QString &id)
{
    MessagesNotifier *n = findMessages(chatId);
    Message gone;
    if (const Message *held = n ? n->message(id) : nullptr)
        gone = *held;
    gone.chatId = chatId;
    gone.id = id;
    m_forgotten.forgetMessage(gone);
    m_store->forgetMessage(gone);
    if (n)
        n->applyDelete(id);
}

void AccountSession::ifWrittenBy(const QString &chatId, const QString &id, const QString &authorId,
                                 std::function<void()> apply)
{
    QPointer<AccountSession> self(this);
    m_store->loadMessage(chatId, id, [self, authorId, apply = std::move(apply)](const std::optional<Message> &m) {
        if (self && m && m->senderId == authorId)
            apply();
    });
}
