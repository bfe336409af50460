#include "state/account_session.h"

#include "platform/clock.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"
#include "state/typing_chats.h"

AccountSession::AccountSession(std::unique_ptr<Backend> backend, std::shared_ptr<void> keep, const Clock &clock,
                               QObject *parent)
    : QObject(parent), m_clock(clock), m_keep(std::move(keep)), m_backend(std::move(backend)),
      m_contacts(new Contacts(this)), m_typing(new TypingChats(this))
{
    Backend *b = m_backend.get();
    connect(b, &Backend::connectionChanged, this, &AccountSession::connectionChanged);
    connect(b, &Backend::contactChanged, m_contacts, &Contacts::put);
    connect(b, &Backend::typingChanged, this, [this](const QString &chatId, bool on) {
        QSet<QString> typing = m_typing->state();
        if (on)
            typing.insert(chatId);
        else
            typing.remove(chatId);
        m_typing->set(std::move(typing));
    });
    connect(b, &Backend::historyPage, this,
            [this](const QString &chatId, const QString &beforeId, const QList<Message> &page, bool more) {
                if (MessagesNotifier *n = findMessages(chatId))
                    n->applyPage(beforeId, page, more);
            });
    connect(b, &Backend::messageReceived, this, &AccountSession::onReceived);
    connect(b, &Backend::messageStatus, this,
            [this](const QString &chatId, const QString &clientId, const QString &finalId, MessageStatus status) {
                if (MessagesNotifier *n = findMessages(chatId))
                    n->applyStatus(clientId, finalId, status);
                else
                    chats()->applyStatus(chatId, clientId, finalId, status);
            });
    connect(b, &Backend::messageEdited, this, [this](const QString &chatId, const QString &id, const QString &text) {
        if (MessagesNotifier *n = findMessages(chatId))
            n->applyEdit(id, text);
    });
    connect(b, &Backend::messageDeleted, this, [this](const QString &chatId, const QString &id) {
        if (MessagesNotifier *n = findMessages(chatId))
            n->applyDelete(id);
    });
    m_backend->start();
}

AccountSession::~AccountSession()
{
    // The backend stops first, so nothing it had pending reaches a holder on its way out.
    m_backend->stop();
    qDeleteAll(m_messages);
    m_messages.clear();
    delete m_chats;
    m_chats = nullptr;
    m_backend.reset();
}

ChatsNotifier *AccountSession::chats()
{
    if (!m_chats)
        m_chats = new ChatsNotifier(*m_backend, m_clock, *m_typing, this);
    return m_chats;
}

MessagesNotifier *AccountSession::messages(const QString &chatId)
{
    MessagesNotifier *&holder = m_messages[chatId];
    if (!holder)
        holder = new MessagesNotifier(chatId, {*m_backend, *chats(), m_clock, [this] { return newClientId(); }}, this);
    return holder;
}

QString AccountSession::newClientId()
{
    return QStringLiteral("local_%1_%2").arg(m_clock.nowMicros()).arg(m_counter++);
}

void AccountSession::onReceived(const Message &message)
{
    if (message.chatId.isEmpty() || message.id.isEmpty())
        return;
    if (MessagesNotifier *n = findMessages(message.chatId))
        n->receive(message);
    // A chat that starts with this message is with its sender, or with the
    // chat's own id when the user wrote it from another device.
    const QString peer = message.isOwn() ? message.chatId : message.senderId;
    chats()->receive(message, m_contacts->user(peer));
}
