#pragma once

#include "core/services/services_bound.h"
#include "data/backend/backend.h"
#include "models/chat.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AccountSession;
class ChatsNotifier;
class NoticeHost;
class Router;

// One entry of a chat's long-press menu, as the menu sheet reads it.
struct ChatMenuEntry
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool outlined MEMBER outlined CONSTANT)
    Q_PROPERTY(bool danger MEMBER danger CONSTANT)

public:
    QString key;  // "pin", "mute", "read", "archive", "delete"
    QString icon; // icon ligature
    QString label;
    bool outlined = false; // the icon is drawn as an outline
    bool danger = false;
};

// What the chat list screen does besides showing rows: the search state of
// its app bar, the long-press menu of a chat and the chat operations behind
// the swipes, the menu and the delete dialog. One per screen.
class ChatListActions : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // The search text; empty whenever searching is off.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The app bar's title: the product's name, or what the connection is doing.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    using MenuEntry = ChatMenuEntry;
    // The notice of a refused account stays long enough to read and to act on.
    static constexpr int refusedNoticeMs = 10000;

    explicit ChatListActions(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    // The menu of `chat` in its present state, top to bottom.
    static QList<MenuEntry> menuFor(const Chat &chat);
    static QString archivedText(const QString &displayName);
    static QString deleteQuestion(const Chat &chat);
    // "Ulanmoqda..." while an account on a server is not connected (being
    // connected, or waiting to connect again); the product's name otherwise,
    // and once the server has turned the account away.
    static QString titleFor(bool onServer, Backend::Connection connection);
    // What the notice says when the server turned the account away; empty for None.
    static QString refusedText(Backend::Refusal why);

    bool searching() const { return m_searching; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    // Turning the search off empties it, so the full list returns.
    Q_INVOKABLE void toggleSearch();

    // Entries of key, icon, label, outlined, danger; empty for an unknown chat.
    Q_INVOKABLE QVariantList menuEntries(const QString &chatId) const;
    // Runs a menu entry other than "delete", which the dialog confirms first.
    Q_INVOKABLE void runEntry(const QString &key, const QString &chatId);
    Q_INVOKABLE QString deleteQuestion(const QString &chatId) const;
    Q_INVOKABLE void deleteChat(const QString &chatId);

    Q_INVOKABLE void swipeRead(const QString &chatId);
    // Archives and offers "Bekor", which brings the chat back.
    Q_INVOKABLE void swipeArchive(const QString &chatId);

    Q_INVOKABLE void open(const QString &chatId);
    Q_INVOKABLE void soon(const QString &label);
    // The compose button: in an account the new-chat page, in the
    // demonstration its coming-soon notice.
    Q_INVOKABLE void newChat();

    QString title() const;

signals:
    void searchingChanged();
    void queryChanged();
    void titleChanged();

private:
    void archive(const QString &chatId, bool withUndo);
    // Says why the account no longer connects, and offers its sign-in.
    void tellIfRefused();

    QPointer<AccountSession> m_account;
    QPointer<ChatsNotifier> m_chats;
    QPointer<NoticeHost> m_notices;
    QPointer<Router> m_router;
    bool m_searching = false;
    QString m_query;
};
