/*
 * Keeps the state of one open conversation and turns menu and composer actions into calls on its
 * messages. bind and setChatId may come in either order: attach waits until both the services and
 * the chat id are there. Changes of the chat list or the typing set then run through
 * refreshHeader, and changes of the messages through noteArrival. Reply and edit mode each hold a
 * copy of their message, and starting one ends the other. Menu entries are built as keyed values
 * and come back by key through runEntry, except deletion, which has methods of its own.
 */
#include "features/chat/chat_screen_actions.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "core/utils/fmt.h"
#include "core/utils/message_words.h"
#include "features/chat/message_list_model.h"
#include "platform/clock.h"
#include "platform/haptics.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"
#include "state/typing_chats.h"

#include <QClipboard>
#include <QGuiApplication>

ChatScreenActions::ChatScreenActions(QObject *parent) : QObject(parent) {}

// Uses the services through a plain pointer, so they must outlive this object. A timer id of 0
// means that no highlight is waiting to end.
ChatScreenActions::~ChatScreenActions()
{
    if (m_services && m_highlightTimer)
        m_services->scheduler().cancel(m_highlightTimer);
}

void ChatScreenActions::bind(AppServices &services)
{
    m_services = &services;
    // Read once, in keeping with the property being CONSTANT: QML is not told of a later change.
    m_onServer = services.account()->onServer();
    m_chats = services.chats();
    m_typing = services.typingChats();
    m_contacts = services.contacts();
    connect(m_chats, &ChatsNotifier::stateChanged, this, &ChatScreenActions::refreshHeader);
    connect(m_typing, &TypingChats::stateChanged, this, &ChatScreenActions::refreshHeader);
    connect(services.translations(), &Translations::changed, this, [this] {
        // The header, the bar's title and what a reader last heard, in the new words.
        m_header.reset();
        // With the old header dropped, the comparison in refreshHeader finds a difference for any
        // chat that has a header. headerChanged therefore goes out even if the status line reads
        // the same, and muteLabel is fetched in the new language too.
        refreshHeader();
        emit modeChanged();
    });
    // Covers a chat id that was set before the services arrived.
    attach();
}

void ChatScreenActions::setChatId(const QString &chatId)
{
    if (chatId == m_chatId)
        return;
    m_chatId = chatId;
    attach();
    emit chatIdChanged();
}

void ChatScreenActions::attach()
{
    // Whichever of bind and setChatId comes second gets past this check. The test of m_messages
    // keeps the signals from being connected twice.
    if (!m_services || m_chatId.isEmpty() || m_messages)
        return;
    m_messages = m_services->messages(m_chatId);
    connect(m_messages, &MessagesNotifier::messageSent, this, [this](const QString &id) {
        m_lastSentId = id;
        emit lastSentChanged();
    });
    // The count and the newest id are taken before stateChanged is connected, so messages already
    // in the list are not announced as arrivals.
    m_seenCount = m_messages->state().size();
    m_newestId = m_seenCount > 0 ? m_messages->state().constLast().id : QString();
    connect(m_messages, &MessagesNotifier::stateChanged, this, &ChatScreenActions::noteArrival);
    refreshHeader();
}

// Announces a message only if the list had messages before, has grown, ends in a different
// message, and that message is someone else's. Older messages added at the front leave the last id
// as it was and stay silent; deleting the newest changes the last id but does not grow the list.
void ChatScreenActions::noteArrival()
{
    const QList<Message> &msgs = m_messages->state();
    const bool loading = m_seenCount == 0;
    const bool grew = msgs.size() > m_seenCount;
    // Updated before any return, so that deletions lower the baseline. If 5 messages drop to 4 and
    // one arrives, the count goes from 4 to 5 and reads as growth; against a stale 5 the arrival
    // would be missed.
    m_seenCount = msgs.size();
    if (msgs.isEmpty() || msgs.constLast().id == m_newestId)
        return;
    m_newestId = msgs.constLast().id;
    const Message &m = msgs.constLast();
    if (loading || !grew || m.isOwn())
        return;
    const QString sender = m_contacts ? m_contacts->user(m.senderId).firstName : m.senderId;
    //: Read out when a message arrives: %1 is the sender's name, %2 the message.
    m_announcement = tr("Yangi xabar, %1: %2").arg(sender, MessageListModel::accessibleText(m));
    emit announcementChanged();
}

void ChatScreenActions::refreshHeader()
{
    // m_chats is set only in bind, after m_services, so passing this check also makes m_services
    // usable below.
    if (!m_chats || m_chatId.isEmpty())
        return;
    std::optional<ChatHeader> next = m_chats->header(m_chatId);
    QString text = next ? statusTextOf(*next, m_services->clock().now()) : QString();
    // Both are compared because the wording of a last-seen time depends on the clock and can
    // change while the header stays equal.
    if (next == m_header && text == m_statusText)
        return;
    m_header = std::move(next);
    m_statusText = std::move(text);
    emit headerChanged();
}

QString ChatScreenActions::statusTextOf(const ChatHeader &header, const QDateTime &now)
{
    switch (header.status) {
    case ChatHeader::Status::Typing:
        return tr("yozmoqda...");
    case ChatHeader::Status::Saved:
        return tr("bulut xotira", "the saved messages' status line");
    // tr puts the member count in place of %n and picks the plural form; arg then fills %1. With
    // 12 members and 3 online the untranslated line reads "12 a'zo, 3 onlayn".
    case ChatHeader::Status::Group:
        //: A group's status line: %n is the count of members, %1 how many of them are online.
        return tr("%n a'zo, %1 onlayn", "group status", header.memberCount).arg(header.onlineMembers);
    case ChatHeader::Status::Online:
        return tr("onlayn");
    case ChatHeader::Status::LastSeen:
        break;
    }
    return Fmt::lastSeen(header.lastSeen, now);
}

QString ChatScreenActions::muteLabel() const
{
    // The label names what a tap will do, not the present state: a muted chat offers to turn the
    // sound on. A chat without a header counts as not muted.
    return m_header && m_header->muted ? tr("Ovozni yoqish") : tr("Ovozsiz qilish");
}

ChatScreenActions::HeaderStatus ChatScreenActions::status() const
{
    // Without a header the status is LastSeen, while statusText is empty.
    switch (m_header ? m_header->status : ChatHeader::Status::LastSeen) {
    case ChatHeader::Status::Typing:
        return HeaderStatus::Typing;
    case ChatHeader::Status::Saved:
        return HeaderStatus::Saved;
    case ChatHeader::Status::Group:
        return HeaderStatus::Group;
    case ChatHeader::Status::Online:
        return HeaderStatus::Online;
    case ChatHeader::Status::LastSeen:
        break;
    }
    return HeaderStatus::LastSeen;
}

QColor ChatScreenActions::chipFill(bool dark)
{
    // The chips hold white text of 12.5 px: on the light page a quarter of
    // the slate let it fade to 1.6:1; at 94 % it reads at 4.6:1 over the
    // whole of the page's gradient.
    QColor c = dark ? QColor(0, 0, 0) : QColor(0x52, 0x70, 0x8C);
    c.setAlphaF(dark ? 0.25f : 0.94f);
    return c;
}

// The keys must match those runEntry tests. The user's own failed text gives resend, reply, copy,
// forward, edit, pin and delete; an incoming one gives reply, copy, forward and pin, plus delete
// on a server.
QList<ChatScreenActions::MenuEntry> ChatScreenActions::menuFor(const Message &m, bool onServer)
{
    QList<MenuEntry> out;
    if (m.isOwn() && m.status == MessageStatus::Failed)
        out.append({QStringLiteral("resend"), QStringLiteral("refresh"), tr("Qayta yuborish"), false});
    out << QList<MenuEntry>{
        {QStringLiteral("reply"), QStringLiteral("reply"), tr("Javob berish"), false},
        {QStringLiteral("copy"), QStringLiteral("content_copy"), tr("Nusxalash"), false},
        {QStringLiteral("forward"), QStringLiteral("forward"), tr("Yo'naltirish"), false},
    };
    if (m.isOwn() && m.type == MessageType::Text)
        out.append({QStringLiteral("edit"), QStringLiteral("edit"), tr("Tahrirlash"), false});
    out.append({QStringLiteral("pin"), QStringLiteral("push_pin"), tr("Pin qilish"), false});
    // In the demonstration only the user's own messages go, for everyone.
    if (m.isOwn() || onServer)
        out.append({QStringLiteral("delete"), QStringLiteral("delete"), tr("O'chirish"), true});
    return out;
}

QList<ChatScreenActions::MenuEntry> ChatScreenActions::deleteChoicesFor(const Message &m)
{
    QList<MenuEntry> out{
        {QStringLiteral("here"), QStringLiteral("delete_outline"), tr("Bu qurilmadan o'chirish"), false}};
    // Only what the user wrote can be taken back from the other side.
    if (m.isOwn())
        out.append({QStringLiteral("everyone"), QStringLiteral("delete"), tr("Hammadan o'chirish"), true});
    return out;
}

QString ChatScreenActions::quoteTitle(const std::optional<PvUser> &sender)
{
    if (!sender)
        return QStringLiteral("...");
    return sender->isMe ? tr("Siz", "the user, as the author of a message") : sender->firstName;
}

// Returns a copy, so callers may keep it while the list changes. An empty or unknown id gives
// nullopt.
std::optional<Message> ChatScreenActions::message(const QString &id) const
{
    if (!m_messages || id.isEmpty())
        return std::nullopt;
    const QList<Message> &list = m_messages->state();
    // Searches from the newest message backwards, which finds recent messages soonest.
    for (qsizetype k = list.size() - 1; k >= 0; --k) {
        if (list.at(k).id == id)
            return list.at(k);
    }
    return std::nullopt;
}

ChatScreenActions::Mode ChatScreenActions::mode() const
{
    if (m_editing)
        return Mode::Edit;
    return m_replyTo ? Mode::Reply : Mode::None;
}

QString ChatScreenActions::barTitle() const
{
    if (m_editing)
        return tr("Tahrirlash", "the bar over the field while a message is edited");
    if (!m_replyTo || !m_contacts)
        return {};
    return quoteTitle(m_contacts->user(m_replyTo->senderId));
}

QString ChatScreenActions::barPreview() const
{
    // Shows the text as it was when editing began, since m_editing is a copy.
    if (m_editing)
        return m_editing->text;
    return m_replyTo ? messageTypeWord(*m_replyTo) : QString();
}

void ChatScreenActions::startReply(const QString &messageId)
{
    const std::optional<Message> m = message(messageId);
    if (!m)
        return;
    // Worked out before m_replyTo is replaced. Replying again to the same message emits
    // modeChanged but not replyStarted; coming from edit mode always counts as a change, because
    // m_replyTo is then empty.
    const bool changed = !m_replyTo || m_replyTo->id != m->id;
    m_editing.reset();
    m_replyTo = m;
    emit modeChanged();
    if (changed)
        emit replyStarted();
}

void ChatScreenActions::swipeReply(const QString &messageId)
{
    if (m_services)
        m_services->haptics().selectionClick();
    startReply(messageId);
}

void ChatScreenActions::startEdit(const QString &messageId)
{
    const std::optional<Message> m = message(messageId);
    // Only the user's own text messages can be edited.
    if (!m || !m->isOwn() || m->type != MessageType::Text)
        return;
    // editStarted makes the composer take over the message's text, so repeating it for the message
    // already being edited would overwrite what the user has typed since.
    const bool changed = !m_editing || m_editing->id != m->id;
    m_replyTo.reset();
    m_editing = m;
    emit modeChanged();
    if (changed)
        emit editStarted(m->text);
}

void ChatScreenActions::cancelMode()
{
    if (!m_replyTo && !m_editing)
        return;
    m_replyTo.reset();
    m_editing.reset();
    emit modeChanged();
}

void ChatScreenActions::send(const QString &text)
{
    // The trim only tests for blank text; what is passed on below is `text` as given.
    if (!m_messages || text.trimmed().isEmpty())
        return;
    if (m_editing) {
        // The id is copied out because the reset destroys the message holding it. The mode is left
        // before the edit is handed on, so whatever the edit sets off already sees the composer
        // out of edit mode.
        const QString id = m_editing->id;
        m_editing.reset();
        emit modeChanged();
        m_messages->edit(id, text);
        return;
    }
    // Taken before the mode is cleared, for the same reason; outside reply mode it stays empty and
    // the message goes out as no reply.
    const std::optional<QString> replyToId =
        m_replyTo ? std::optional<QString>(m_replyTo->id) : std::optional<QString>();
    if (m_replyTo) {
        m_replyTo.reset();
        emit modeChanged();
    }
    m_messages->send(text, replyToId);
}

QVariantList ChatScreenActions::menuEntries(const QString &messageId) const
{
    QVariantList out;
    // Looked up anew on each call, so the entries follow the message's present status, such as a
    // send that has failed since.
    const std::optional<Message> m = message(messageId);
    if (!m)
        return out;
    for (const MenuEntry &e : menuFor(*m, m_onServer))
        out.append(QVariant::fromValue(e));
    return out;
}

QVariantList ChatScreenActions::deleteChoices(const QString &messageId) const
{
    QVariantList out;
    const std::optional<Message> m = message(messageId);
    if (!m)
        return out;
    for (const MenuEntry &e : deleteChoicesFor(*m))
        out.append(QVariant::fromValue(e));
    return out;
}

// Keys other than those tested here, "delete" among them, do nothing. Resend hands the id straight
// on, while reply, edit and copy look the message up first and stop if it is gone.
void ChatScreenActions::runEntry(const QString &key, const QString &messageId)
{
    if (key == QLatin1String("resend")) {
        if (m_messages)
            m_messages->resend(messageId);
    } else if (key == QLatin1String("reply")) {
        startReply(messageId);
    } else if (key == QLatin1String("edit")) {
        startEdit(messageId);
    } else if (key == QLatin1String("copy")) {
        const std::optional<Message> m = message(messageId);
        if (!m)
            return;
        QGuiApplication::clipboard()->setText(m->text);
        if (m_services)
            m_services->notices()->show(copiedText());
    } else if (key == QLatin1String("forward")) {
        soon(tr("Yo'naltirish"));
    } else if (key == QLatin1String("pin")) {
        soon(tr("Pin", "pinning a message"));
    }
}

void ChatScreenActions::deleteMessage(const QString &messageId)
{
    // Someone else's message cannot be taken back from them.
    const std::optional<Message> m = message(messageId);
    // Only a message known to be someone else's is held back. An id that is not in the list is
    // still passed on.
    if (m_messages && (!m || m->isOwn()))
        m_messages->deleteMessage(messageId);
}

// Unlike deleteMessage, takes incoming messages too.
void ChatScreenActions::deleteHere(const QString &messageId)
{
    if (m_messages)
        m_messages->deleteHere(messageId);
}

void ChatScreenActions::openMenuFeedback()
{
    if (m_services)
        m_services->haptics().mediumImpact();
}

void ChatScreenActions::highlight(const QString &messageId)
{
    if (!m_services)
        return;
    // Without this, the earlier timer would end the new highlight early. After jumps at 0 and 1000
    // ms it would go out at 1400; with the timer restarted it lasts until 2400.
    if (m_highlightTimer)
        m_services->scheduler().cancel(m_highlightTimer);
    setHighlight(messageId);
    // The callback holds a guarded pointer, so a run after this object is gone does nothing.
    QPointer<ChatScreenActions> self(this);
    m_highlightTimer = m_services->scheduler().schedule(highlightMs, [self] {
        if (!self)
            return;
        // Cleared once the timer has fired, so neither a later highlight nor the destructor
        // cancels an id that is no longer pending.
        self->m_highlightTimer = 0;
        self->setHighlight({});
    });
}

void ChatScreenActions::setHighlight(const QString &id)
{
    // Jumping again to the message already highlighted emits nothing; only its time starts over.
    if (id == m_highlightId)
        return;
    m_highlightId = id;
    emit highlightChanged();
}

void ChatScreenActions::toggleMute()
{
    // No state is set here: muteLabel follows when the chat list emits stateChanged and
    // refreshHeader reads the header again.
    if (m_chats)
        m_chats->toggleMute(m_chatId);
}

void ChatScreenActions::openProfile()
{
    // The header is needed for the peer's user id, so nothing opens until the chat has been found.
    if (!m_services || !m_header || m_header->type != ChatType::Private)
        return;
    m_services->router()->push(QStringLiteral("/user/") + m_header->userId, std::optional<QString>(m_chatId));
}

void ChatScreenActions::soon(const QString &label)
{
    if (m_services)
        m_services->notices()->soon(label);
}
