// Helper of bench/idle.sh: the signed-in app, started as main() starts it,
// brought to one page (chats, chat = conversation c1, settings) and left
// alone. It prints "ready" once the page is at rest and the text caret has
// stopped blinking (as it does a while after the last key); the script then reads
// the CPU time this process uses over the next seconds from /proc.
// "chat-background" is the conversation after the window lost the focus to
// another application (the composer's caret stops blinking then).
// "account-chats" and "account-chat" are the same pages of an account on a
// Prosody this process starts on 127.0.0.1: its store filled beforehand, a
// few messages in the server's archive, and the connection up (Online) and
// done with what a new connection brings before "ready"; the line names the
// server's port, so that the script can watch the connection itself.
#include "app/account_files.h"
#include "platform/caret_rest.h"
#include "real_app.h"
#include "state/account_session.h"
#include "store_fixture.h"
#include "xmpp_fixture.h"

#include <QGuiApplication>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("chats");
    QTextStream out(stdout);

    const bool onServer = page.startsWith(QLatin1String("account-"));
    ProsodyServer server;
    const XmppFixture::Login me{QStringLiteral("aziza")}, peer{QStringLiteral("bekzod")};
    std::optional<RealApp::Account> account;
    if (onServer) {
        XmppFixture::start(server, {me, peer});
        // Both sides of a conversation in the archive, as the connection finds it.
        XmppFixture::BareClients(server, me, peer).command(QStringLiteral("fill 40"), 60000);
        account =
            RealApp::Account{me.jid(), me.password, QStringLiteral("127.0.0.1"), server.port(), server.fingerprint()};
    }
    RealApp parlavo(account);
    if (onServer) {
        // What earlier runs kept: 50 chats of 40 messages, and the one with the peer.
        StoreFixture::fill(AccountFiles(parlavo.accountsFolder()).databaseOf(me.jid()), 50, 40, {{peer.jid(), 40}},
                           QStringLiteral("do'st%1@localhost"));
    }
    if (!parlavo.start()) {
        out << "the chat list did not come up\n";
        return 1;
    }
    const QString conversation = onServer ? peer.jid() : QStringLiteral("c1");
    if (onServer) {
        AccountSession *session = parlavo.container().account();
        if (!QTest::qWaitFor([&] { return session->connection() == Backend::Connection::Online; }, 30000)) {
            out << "the account did not connect\n";
            return 1;
        }
    }
    if (page.contains(QLatin1String("chat-")) || page.endsWith(QLatin1String("chat")))
        parlavo.push(QStringLiteral("/chat/") + conversation);
    else if (page == QLatin1String("settings"))
        parlavo.push(QStringLiteral("/settings"));
    if (page == QLatin1String("chat-background")) {
        // What the window gets when the user turns to another application
        // (Xvfb has no window manager to send it).
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(parlavo.window(), &out);
    }
    // Whatever the page starts (entrance animations, ripples) has ended, and
    // the caret has come to rest as it does after the user's last key.
    parlavo.settle(CaretRest::restAfterMs + 1000);
    QQuickItem *focused = parlavo.window()->activeFocusItem();
    out << "ready " << parlavo.currentScreen() << ", focus in "
        << (focused ? focused->metaObject()->className() : "nothing");
    if (onServer) {
        const bool online = parlavo.container().account()->connection() == Backend::Connection::Online;
        out << (online ? ", online" : ", NOT online") << " to port " << server.port();
    }
    out << Qt::endl;
    return QGuiApplication::exec();
}
