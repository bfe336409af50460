#pragma once

#include "models/chat.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Backend;
class Contacts;
class ForgottenChats;
class MessageStore;
class TypingChats;

// What a conversation's header shows of its chat; the screen words it.
struct ChatHeader
{
    enum class Status { Typing, Saved, Group, Online, LastSeen };

    QString id;
    QString displayName;
    ChatType type = ChatType::Private;
    // The peer of a private chat.
    QString userId;
    bool muted = false;
    Status status = Status::LastSeen;
    // A group's members, and how many of them besides the user are online.
    qsizetype memberCount = 0;
    qsizetype onlineMembers = 0;
    // The peer's, while not online.
    std::optional<QDateTime> lastSeen;

    bool operator==(const ChatHeader &) const = default;
};

// The chats of one account: which exist, their last messages, unread counts
// and flags. What the account's store kept shows first; the backend's list
// follows, and a chat already known keeps what this device keeps of it (pin,
// mute, archive, unread count, draft). The user's own changes to those are
// written to the store here. The state is kept in the order the chats first
// came; the display order is sortedChats(). The person of a private chat is
// the contact as known now: a new name, presence or picture shows at once.
class ChatsNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)

public:
    // Chats read first from the store, so that the list shows before all of them are read.
    static constexpr int firstScreenful = 30;

    // Starts loading at once; the state is empty until the store or the
    // backend answers. Without `contacts` a chat keeps the person it came
    // with; without `forgotten` a deleted chat is forgotten only by this holder.
    ChatsNotifier(Backend &backend, MessageStore &store, TypingChats &typing, QObject *parent = nullptr,
                  Contacts *contacts = nullptr, ForgottenChats *forgotten = nullptr);
    ~ChatsNotifier() override;

    const QList<Chat> &state() const { return m_state; }
    bool loaded() const { return m_loaded; }
    const Chat *find(const QString &id) const;
    // Position of the chat in state(), or -1.
    qsizetype indexOf(const QString &id) const { return m_index.value(id, -1); }
    // While stateChanged is being emitted: the one chat that changed in place
    // (same position, same name), or empty when any chat may have changed. A
    // long list updates that one row instead of comparing all of them.
    const QString &changedChatId() const { return m_changedId; }

    // Gives the message's chat this last message, older or not; leaves the
    // unread count, the flags and the position as they are.
    void bumpLastMessage(const Message &message);
    Q_INVOKABLE void togglePin(const QString &id);
    Q_INVOKABLE void toggleMute(const QString &id);
    Q_INVOKABLE void toggleArchive(const QString &id);
    Q_INVOKABLE void markRead(const QString &id);
    Q_INVOKABLE void deleteChat(const QString &id);
    // What the user typed in the chat and did not send.
    Q_INVOKABLE void setDraft(const QString &id, const QString &text);
    // A chat the user opens before it has a message: added and stored unless
    // it is known. It shows in the list once it has messages.
    void startChat(const Chat &chat);
    // The same, once the stored list is in, for a chat the account always
    // has (its saved messages): a stored copy keeps what this device kept.
    void ensureChat(const Chat &chat);

    // A message that arrived from outside. An unknown chat is added as a
    // private chat with `peer`; the last message moves only forward in time;
    // someone else's message not yet read counts as unread unless the chat
    // is on screen. `caughtUp`: it came with what the server kept while the
    // account was away (caughtUpMessage), not as it was sent (incomingMessage).
    void receive(const Message &message, const PvUser &peer, bool caughtUp = false);
    // Read on another of the user's devices: the chat's count comes down to
    // `unread` (and is stored), and nothing goes to the backend.
    void applyRead(const QString &id, int unread = 0);
    // The fate of a sent message whose conversation is not open: the list's
    // last message follows it.
    void applyStatus(const QString &chatId, const QString &clientId, const QString &finalId, MessageStatus status);
    // Chat screens showing this chat; while any does, nothing arriving counts as unread.
    void setOnScreen(const QString &id, bool shown);
    bool onScreen(const QString &id) const { return m_onScreen.value(id) > 0; }

    // The chat header of a conversation: the chat's name and kind, and the
    // second line by its rules (typing, saved messages, group counts, online,
    // last seen). Nothing for a chat that is not in the list.
    std::optional<ChatHeader> header(const QString &id) const;

signals:
    void stateChanged();
    // Every message that arrives from someone else, after the list took it.
    void incomingMessage(const Message &message);
    // The same for a message that a catch-up brought: one of many, oldest
    // first, that may come in a burst.
    void caughtUpMessage(const Message &message);

private:
    void _load();
    void _applyStored(const QList<Chat> &stored);
    void _applyLoaded(const QList<Chat> &chats);
    void _put(const Chat &chat);
    // Writes the chat's own settings as they stand now.
    void _store(const QString &id, ChatChanges settings);
    void _remove(const QString &id);
    void _update(const QString &id, const std::function<Chat(const Chat &)> &change);
    void publish(QList<Chat> next);
    // The chat with its person as the contacts know them now.
    Chat withPerson(Chat chat) const;
    void personChanged(const QString &userId);

    Backend &m_backend;
    MessageStore &m_store;
    TypingChats &m_typing;
    Contacts *m_contacts = nullptr;
    QList<Chat> m_state;
    // Position of every chat in m_state, by id.
    QHash<QString, qsizetype> m_index;
    QString m_changedId;
    QHash<QString, int> m_onScreen;
    bool m_loaded = false;
    // The whole stored list is in; until then chats to ensure wait here.
    bool m_storeRead = false;
    QList<Chat> m_toEnsure;
    std::unique_ptr<ForgottenChats> m_ownForgotten;
    ForgottenChats *m_forgotten = nullptr;
};
