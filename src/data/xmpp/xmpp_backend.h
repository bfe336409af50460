#pragma once

#include "data/backend/backend.h"
#include "data/xmpp/chat_stanzas.h"
#include "data/xmpp/xmpp_link.h"

#include <QHash>
#include <QList>

class Clock;
class Scheduler;

// One account on a chat server behind the same seam as the demonstration:
// the roster gives the contacts, the server's archive the chat list and the
// history, and the chat stanzas everything that happens in a conversation.
class XmppBackend : public Backend
{
    Q_OBJECT

public:
    XmppBackend(XmppAccount account, const Clock &clock, Scheduler &scheduler, QObject *parent = nullptr);
    ~XmppBackend() override;

    void start() override;
    void stop() override;
    Connection connection() const override { return m_connection; }

    void requestChats() override;
    void requestHistory(const QString &chatId, const QString &beforeId, int limit) override;
    void send(const Message &message) override;
    void edit(const QString &chatId, const QString &messageId, const QString &text) override;
    void remove(const QString &chatId, const QString &messageId) override;
    void markRead(const QString &chatId, const QString &upToId) override;
    void setTyping(const QString &chatId, bool typing) override;
    // Kept on this device only: the store has them.
    void setPinned(const QString &, bool) override {}
    void setMuted(const QString &, bool) override {}
    void setArchived(const QString &, bool) override {}
    void deleteChat(const QString &) override {}

    XmppLink &link() { return m_link; }
    // Why the last attempt failed; a wrong password or an untrusted
    // certificate is not retried until the next start.
    XmppLink::Failure failure() const { return m_link.failure(); }

private:
    struct Query
    {
        enum class Kind { Roster, Recent, History, Ping };
        Kind kind = Kind::Ping;
        QString chatId = {};
        QString beforeId = {};
        QList<Message> messages = {};
        QList<QString> retracted = {};
        QList<std::pair<QString, QString>> corrected = {}; // id, text
    };

    void onState(XmppLink::State state);
    void onStanza(const XmlElement &stanza);
    void onIq(const XmlElement &iq);
    void onArchived(const ChatStanzas::Archived &archived);
    void onIncoming(const ChatStanzas::Incoming &in);
    void finish(const QString &queryId, const XmlElement &iq);
    QString ask(Query query, XmlElement payload);
    XmlElement archiveQuery(const QString &queryId, const QString &with, const QString &before, int max) const;
    void put(const XmlElement &stanza);
    void confirmSent();
    void dropped();
    Message messageOf(const ChatStanzas::Incoming &in) const;
    QString newId();

    XmppAccount m_account;
    const Clock &m_clock;
    Scheduler &m_scheduler;
    quint64 m_retry = 0; // the scheduled reconnection, if any
    int m_failedAttempts = 0;
    XmppLink m_link;
    Connection m_connection = Connection::Offline;
    QString m_ownJid;
    bool m_stopped = false;
    bool m_chatsWanted = false;
    int m_counter = 0;
    QHash<QString, Query> m_queries;
    QList<XmlElement> m_outbox;            // written while offline, sent in order
    QList<XmlElement> m_inFlight;          // sent, not yet known to be on the server
    QHash<QString, QString> m_senderOf;    // message id → its sender's bare address
    QHash<QString, QString> m_archiveIdOf; // message id → the server's archive id
    QHash<QString, QString> m_chatOfSent;  // the user's message id → the chat it went to
};
