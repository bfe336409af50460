#pragma once

#include "models/message.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class Backend;
class ChatsNotifier;
class Clock;

// The messages of one chat and everything done to them. Commands go to the
// account's backend; what the backend reports (history pages, statuses,
// messages from outside) is applied here. The holder outlives the chat
// screen, so the chat list keeps following its messages after it closed.
class MessagesNotifier : public QObject
{
    Q_OBJECT

public:
    // Messages asked for at a time, unless told otherwise: the first page is the newest one.
    static constexpr int pageSize = 50;

    struct Deps
    {
        Backend &backend;
        ChatsNotifier &chats;
        const Clock &clock;
        // A new id for a message the user sends, unique within the account.
        std::function<QString()> newId;
        // Messages asked for at a time.
        int pageSize = MessagesNotifier::pageSize;
    };

    // Asks for the newest page at once; the state is empty until it arrives.
    MessagesNotifier(const QString &chatId, Deps deps, QObject *parent = nullptr);
    ~MessagesNotifier() override;

    const QString &chatId() const { return m_chatId; }
    // Oldest first; equal times keep their order of arrival.
    const QList<Message> &state() const { return m_state; }

    // While stateChanged is being emitted: what the change was, when it was
    // one message (appended at the end, changed or removed at `index`) or an
    // older page (`index` messages put before the rest), so a long
    // conversation follows it without comparing every message.
    struct Change
    {
        enum class Kind { Any, Appended, Replaced, Removed, Prepended };
        Kind kind = Kind::Any;
        qsizetype index = -1;
        // The id of a removed message.
        QString id;
    };
    const Change &lastChange() const { return m_change; }
    bool loaded() const { return m_loaded; }
    bool disposed() const { return m_disposed; }
    // Older messages exist that are not here yet.
    bool canFetchOlder() const { return m_loaded && m_moreBefore && !m_fetching && !m_disposed; }

    // `done` gets the new message as it was put in the conversation.
    void send(const QString &text, const std::optional<QString> &replyToId = std::nullopt,
              std::function<void(const Message &)> done = {});
    // A failed message goes out again under its own id.
    void resend(const QString &id);
    void edit(const QString &id, const QString &text, std::function<void()> done = {});
    void deleteMessage(const QString &id, std::function<void()> done = {});
    // Asks for the page before the oldest message held.
    void fetchOlder();
    // Stops following the backend; whatever it reports later does nothing.
    void dispose();

    // What the backend reported for this chat.
    void applyPage(const QString &beforeId, const QList<Message> &page, bool moreBefore);
    void receive(const Message &message);
    void applyStatus(const QString &clientId, const QString &finalId, MessageStatus status);
    void applyEdit(const QString &id, const QString &text);
    void applyDelete(const QString &id);

signals:
    void stateChanged();
    // A send completed; the chat screen animates this message in.
    void messageSent(const QString &id);

private:
    qsizetype _find(const QString &id) const;
    void _replace(qsizetype at, const Message &next);
    void _removeAt(qsizetype at, const QString &id);
    // The chat list gets the newest message as it stands now.
    void _bumpNewest(const QString &changedId);
    void publish(QList<Message> next);
    void announce(Change change);

    QString m_chatId;
    Deps m_deps;
    QList<Message> m_state;
    Change m_change;
    bool m_disposed = false;
    bool m_loaded = false;
    bool m_moreBefore = false;
    bool m_fetching = false;
};
