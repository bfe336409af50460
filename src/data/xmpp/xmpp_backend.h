#pragma once

#include "data/backend/backend.h"
#include "data/xmpp/chat_stanzas.h"
#include "data/xmpp/pending_requests.h"
#include "data/xmpp/xmpp_link.h"
#include "data/xmpp/xmpp_people.h"
#include "platform/scheduler.h"

#include <QHash>
#include <QList>

class Clock;

// One account on a chat server behind the same seam as the demonstration:
// the roster gives the contacts, the server's archive the chat list and the
// history, and the chat stanzas everything that happens in a conversation.
//
// On every connection it first catches up: what the archive holds after the
// newest message this device knows of comes as messagesCaughtUp, page by
// page, and only then does what waited to be sent go out, so a message the
// server already had (sent before a drop or a kill) is recognised by its id
// and not sent twice. A resumed session needs neither: the server kept it.
class XmppBackend : public Backend
{
    Q_OBJECT

public:
    // How long to wait before connecting again after `failedAttempts`
    // failures in a row: one second, doubling, up to a minute.
    static int reconnectDelayMs(int failedAttempts);
    // A connection that said nothing for this long is asked whether it still
    // answers, and given up (to be resumed) when it does not in time.
    static constexpr int keepAliveMs = 4 * 60 * 1000;
    static constexpr int keepAliveAnswerMs = 60 * 1000;
    // Archived messages asked for at a time while catching up, and how long
    // what waits to be sent waits for a page that does not come.
    static constexpr int catchUpPageSize = 250;
    static constexpr int catchUpPatienceMs = 20 * 1000;

    XmppBackend(XmppAccount account, const Clock &clock, Scheduler &scheduler, QObject *parent = nullptr);
    ~XmppBackend() override;

    void start() override;
    void stop() override;
    Connection connection() const override { return m_connection; }
    Refusal refusal() const override;
    QString ownAddress() const override;

    void requestChats() override;
    void requestHistory(const QString &chatId, const QString &beforeId, int limit) override;
    void requestHistoryBefore(const Message &oldest, int limit) override;
    void catchUpFrom(const QString &serverId) override;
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
    void answerContactRequest(const QString &address, bool accept) override;

    // Where the pictures people publish are kept (one folder per account);
    // without one they are not fetched.
    void setAvatarFolder(const QString &folder) { m_avatarFolder = folder; }

    XmppLink &link() { return m_link; }
    // Why the last attempt failed; a wrong password or an untrusted
    // certificate is not retried until the next start.
    XmppLink::Failure failure() const { return m_link.failure(); }
    // While true, what the user sends waits: the archive is being read first.
    bool catchingUp() const { return m_catchingUp; }
    // The server has taken this session's set-up (copies of the user's other
    // devices, presence): from now on, what comes to the user reaches here.
    bool settled() const { return m_settled; }

private:
    struct Query
    {
        enum class Kind { Roster, Recent, History, CatchUp, Ping, KeepAlive, Settle, OwnNick, OwnCard };
        Kind kind = Kind::Ping;
        QString chatId = {};
        QString beforeId = {};
        // Catching up: where the page starts; empty for the newest page
        // (asked when the archive no longer knows where this device stopped).
        QString after = {};
        // Only to see which of the user's messages the server has, and where
        // the archive ends: nothing in it is handed over.
        bool verify = false;
        QList<ChatStanzas::Incoming> archived = {};
        QString lastArchiveId = {};
    };

    void onState(XmppLink::State state);
    void online();
    void onStanza(const XmlElement &stanza);
    void onIq(const XmlElement &iq);
    void onArchived(const ChatStanzas::Archived &archived);
    void onIncoming(const ChatStanzas::Incoming &in);
    void finish(const QString &queryId, const XmlElement &iq);
    void finishPage(const Query &q, const XmlElement &answer, bool ok);
    void finishCatchUp(const Query &q, const XmlElement &answer, bool ok);
    QString ask(Query query, XmlElement payload);
    // Sends now, or keeps it in order for when the connection (and the
    // catch-up) allows.
    void deliver(const XmlElement &stanza);
    void put(const XmlElement &stanza);
    void flushOutbox();
    void confirmSent();
    // The server's archive shows the user's message `id`: it is there.
    void confirmArchived(const QString &id);
    void catchUp();
    void startCatchUp(const QString &after, bool verify = false);
    // The catch-up is over, or given up on: what waited goes out.
    void endCatchUp();
    void armPatience();
    void dropped();
    void keepAlive();
    void cancelKeepAlive();
    // What a correction or retraction may touch.
    void applyCorrection(const ChatStanzas::Incoming &in);
    void applyRetraction(const ChatStanzas::Incoming &in);
    void applyMark(const ChatStanzas::Incoming &in);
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
    // A picture announced by `hash`: the kept copy, or fetched.
    void wantAvatar(const QString &jid, const QString &hash);

    // What the server publishes for the user and their contacts (xmpp_backend_pep.cpp).
    // True when `message` was a publish-subscribe event.
    bool onPepEvent(const XmlElement &message);
    void askOwnName();
    // A change of the user's own nickname, heard as it is published.
    void onOwnNick(const XmlElement &items);
    void onOwnName(Query::Kind kind, const XmlElement &answer, bool ok);

    // Contact requests from strangers (xmpp_backend_requests.cpp).
    void onSubscription(const XmlElement &presence);
    // One roster item of an answer or a push: the person, and whether a
    // request of theirs was answered elsewhere.
    void applyRosterItem(const XmlElement &item);
    void endRequest(const QString &jid);
    // The server has re-sent what is still pending in this session.
    void requestsConfirmed();
    // Now when online, else in order once the connection is back.
    void sendOrHold(const XmlElement &stanza);

    XmppAccount m_account;
    const Clock &m_clock;
    Scheduler &m_scheduler;
    Scheduler::TimerId m_retry = 0; // the scheduled reconnection, if any
    Scheduler::TimerId m_keepAlive = 0;
    Scheduler::TimerId m_keepAliveAnswer = 0;
    Scheduler::TimerId m_catchUpPatience = 0;
    bool m_heard = false; // anything came since the last keep-alive tick
    int m_failedAttempts = 0;
    XmppLink m_link;
    Connection m_connection = Connection::Offline;
    QString m_ownJid;
    bool m_stopped = false;
    bool m_chatsWanted = false;
    int m_counter = 0;
    QHash<QString, Query> m_queries;
    // The archive id after which nothing is known here yet; it moves only
    // over a gapless run (catch-up pages, then live messages).
    QString m_caughtUpTo;
    // The store's end of history, when it came while a catch-up was running:
    // the next one starts there.
    QString m_laterPoint;
    bool m_storePointGiven = false;
    bool m_catchingUp = false;
    bool m_settled = false;
    QList<XmlElement> m_outbox;            // not sent yet: goes out in order
    QList<XmlElement> m_inFlight;          // sent, not yet known to be on the server
    QList<XmlElement> m_unsure;            // in flight when the connection dropped
    QHash<QString, QString> m_senderOf;    // message id → its sender's bare address
    QHash<QString, QString> m_textOf;      // message id → its text, quoted by a reply to it
    QHash<QString, QString> m_archiveIdOf; // message id → the server's archive id
    QHash<QString, QString> m_chatOfSent;  // the user's message id → the chat it went to
    XmppPeople m_people;
    QString m_avatarFolder;
    QHash<QString, PeopleQuery> m_peopleQueries;
    PendingRequests m_requests;
};
