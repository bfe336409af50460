#pragma once

#include "data/backend/backend.h"
#include "data/xmpp/chat_stanzas.h"
#include "data/xmpp/xmpp_link.h"
#include "data/xmpp/xmpp_people.h"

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
    QString ownAddress() const override;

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
    // Into the roster, asking to see their presence and letting them see the user's.
    void addContact(const QString &address) override;

    // Where the pictures people publish are kept (one folder per account);
    // without one they are not fetched.
    void setAvatarFolder(const QString &folder) { m_avatarFolder = folder; }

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
    void onArchived(const XmlElement &result);
    void onIncoming(const ChatStanzas::Incoming &in);
    void finish(const QString &queryId, const XmlElement &iq);
    QString ask(Query query, XmlElement payload);
    XmlElement archiveQuery(const QString &queryId, const QString &with, const QString &before, int max) const;
    void put(const XmlElement &stanza);
    void confirmSent();
    void dropped();
    Message messageOf(const ChatStanzas::Incoming &in) const;
    QString newId();

    // People: presence, last seen and pictures (xmpp_backend_people.cpp).
    struct PeopleQuery
    {
        enum class Kind { LastSeen, AvatarData, AvatarCard };
        Kind kind = Kind::LastSeen;
        QString jid;
        QString hash = {};
    };
    void onPresence(const XmlElement &presence);
    // True when `iq` answers a question about someone; only that person may answer it.
    bool onPeopleAnswer(const XmlElement &iq);
    void askPeople(PeopleQuery query, XmlElement payload);
    void fetchAvatar(const QString &jid, const QString &hash, PeopleQuery::Kind via);
    void keepAvatar(const QString &jid, const QString &hash, const QString &base64);
    void peopleOffline();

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
    QHash<QString, QString> m_textOf;      // message id → its text, quoted by a reply to it
    QHash<QString, QString> m_archiveIdOf; // message id → the server's archive id
    QHash<QString, QString> m_chatOfSent;  // the user's message id → the chat it went to
    XmppPeople m_people;
    QString m_avatarFolder;
    QHash<QString, PeopleQuery> m_peopleQueries;
};
