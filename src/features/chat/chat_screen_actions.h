#pragma once

#include "core/services/services_bound.h"
#include "models/message.h"
#include "models/pv_user.h"
#include "platform/scheduler.h"
#include "state/chats_notifier.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ChatsNotifier;
class Contacts;
class MessagesNotifier;
class TypingChats;

// One entry of a message's menu, as the menu sheet reads it.
struct MessageMenuEntry
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool danger MEMBER danger CONSTANT)

public:
    QString key; // "reply", "copy", "forward", "edit", "pin", "delete"
    QString icon;
    QString label;
    bool danger = false;
};

// What the conversation screen does besides drawing bubbles: its header, the
// reply and edit modes the composer works in, the message menu and its
// actions, the highlight after a jump to a quoted message and the id of the
// message just sent. One per screen; everything here ends with the screen.
class ChatScreenActions : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY chatIdChanged)
    // The header of this chat, following the chat list and the typing set.
    Q_PROPERTY(bool found READ found NOTIFY headerChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY headerChanged)
    Q_PROPERTY(ChatTypes::ChatType chatType READ chatType NOTIFY headerChanged)
    Q_PROPERTY(HeaderStatus status READ status NOTIFY headerChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY headerChanged)
    Q_PROPERTY(QString muteLabel READ muteLabel NOTIFY headerChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString replyToId READ replyToId NOTIFY modeChanged)
    Q_PROPERTY(QString editingId READ editingId NOTIFY modeChanged)
    // The reply or edit bar above the composer.
    Q_PROPERTY(QString barTitle READ barTitle NOTIFY modeChanged)
    Q_PROPERTY(QString barPreview READ barPreview NOTIFY modeChanged)
    Q_PROPERTY(QString highlightId READ highlightId NOTIFY highlightChanged)
    Q_PROPERTY(QString lastSentId READ lastSentId NOTIFY lastSentChanged)
    // What a screen reader says when someone else's message arrives while the
    // chat is open: "Yangi xabar, " then the sender and the message.
    Q_PROPERTY(QString announcement READ announcement NOTIFY announcementChanged)
    // An account on a chat server: a message can also be deleted from this
    // device only, incoming ones too.
    Q_PROPERTY(bool onServer READ onServer CONSTANT)

public:
    enum class Mode { None, Reply, Edit };
    Q_ENUM(Mode)
    // Which rule gave the header's second line.
    enum class HeaderStatus { Typing, Saved, Group, Online, LastSeen };
    Q_ENUM(HeaderStatus)

    static constexpr int highlightMs = 1400;

    using MenuEntry = MessageMenuEntry;

    explicit ChatScreenActions(QObject *parent = nullptr);
    ~ChatScreenActions() override;
    void bind(AppServices &services) override;

    // The message menu of `m`, top to bottom.
    static QList<MenuEntry> menuFor(const Message &m, bool onServer = false);
    // The ways `m` can be deleted in an account: "here" (this device), and
    // for the user's own messages "everyone".
    static QList<MenuEntry> deleteChoicesFor(const Message &m);
    // The title of a quote or of the reply bar for a message by `sender`.
    static QString quoteTitle(const std::optional<PvUser> &sender);
    // The notice once a text is on the clipboard.
    static QString copiedText() { return tr("Nusxalandi"); }
    // The line under the header's name: typing, saved, members online, online or last seen.
    static QString statusTextOf(const ChatHeader &header, const QDateTime &now);
    // The pill behind date chips and the unread divider.
    Q_INVOKABLE static QColor chipFill(bool dark);

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    bool found() const { return m_header.has_value(); }
    QString displayName() const { return m_header ? m_header->displayName : QString(); }
    ChatType chatType() const { return m_header ? m_header->type : ChatType::Private; }
    HeaderStatus status() const;
    QString statusText() const { return m_statusText; }
    QString muteLabel() const;
    Mode mode() const;
    QString replyToId() const { return m_replyTo ? m_replyTo->id : QString(); }
    QString editingId() const { return m_editing ? m_editing->id : QString(); }
    QString barTitle() const;
    QString barPreview() const;
    QString highlightId() const { return m_highlightId; }
    QString announcement() const { return m_announcement; }
    QString lastSentId() const { return m_lastSentId; }
    bool onServer() const { return m_onServer; }

    Q_INVOKABLE void startReply(const QString &messageId);
    // A completed swipe on a bubble: the same reply, with the swipe's feedback.
    Q_INVOKABLE void swipeReply(const QString &messageId);
    Q_INVOKABLE void startEdit(const QString &messageId);
    // Leaves reply and edit mode.
    Q_INVOKABLE void cancelMode();
    // A composer's trimmed text: a new message (replying, when in reply mode) or the edit.
    Q_INVOKABLE void send(const QString &text);

    // Entries of key, icon, label, danger; empty for a message that is gone.
    Q_INVOKABLE QVariantList menuEntries(const QString &messageId) const;
    // Runs a menu entry other than "delete", which the dialog confirms first.
    Q_INVOKABLE void runEntry(const QString &key, const QString &messageId);
    // For everyone.
    Q_INVOKABLE void deleteMessage(const QString &messageId);
    // From this device only.
    Q_INVOKABLE void deleteHere(const QString &messageId);
    // Entries of key, icon, label, danger for deleteChoicesFor; empty for a message that is gone.
    Q_INVOKABLE QVariantList deleteChoices(const QString &messageId) const;
    Q_INVOKABLE void openMenuFeedback();

    // Highlights a message reached through a quote; a new jump restarts the time.
    Q_INVOKABLE void highlight(const QString &messageId);

    Q_INVOKABLE void toggleMute();
    // Pushes the peer's profile; only private chats have one.
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void soon(const QString &label);

signals:
    void chatIdChanged();
    void headerChanged();
    void modeChanged();
    void highlightChanged();
    void lastSentChanged();
    void announcementChanged();
    // The composer takes the text of the message to edit, or keeps its own text for a reply.
    void editStarted(const QString &text);
    void replyStarted();

private:
    void attach();
    void refreshHeader();
    std::optional<Message> message(const QString &id) const;
    void setHighlight(const QString &id);
    void noteArrival();

    AppServices *m_services = nullptr;
    QPointer<ChatsNotifier> m_chats;
    QPointer<TypingChats> m_typing;
    QPointer<Contacts> m_contacts;
    QPointer<MessagesNotifier> m_messages;
    QString m_chatId;
    std::optional<ChatHeader> m_header;
    // Worded when the header was last read, so a last-seen time stays as it was read.
    QString m_statusText;
    std::optional<Message> m_replyTo;
    std::optional<Message> m_editing;
    QString m_highlightId;
    QString m_lastSentId;
    QString m_announcement;
    // The newest message and the count seen last, to tell an arrival from
    // the first load or a deletion.
    QString m_newestId;
    qsizetype m_seenCount = 0;
    Scheduler::TimerId m_highlightTimer = 0;
    bool m_onServer = false;
};
