// Helper of bench/idle.sh: the signed-in app, started as main() starts it,
// brought to one page (chats, chat = conversation c1, settings) and left
// alone. It prints "ready" once the page is at rest and the text caret has
// stopped blinking (as it does a while after the last key); the script then reads
// the CPU time this process uses over the next seconds from /proc.
// "chat-background" is the conversation after the window lost the focus to
// another application (the composer's caret stops blinking then).
#include "platform/caret_rest.h"
#include "real_app.h"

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

    RealApp parlavo;
    if (!parlavo.start()) {
        out << "the chat list did not come up\n";
        return 1;
    }
    if (page.startsWith(QLatin1String("chat-")) || page == QLatin1String("chat"))
        parlavo.push(QStringLiteral("/chat/c1"));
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
        << (focused ? focused->metaObject()->className() : "nothing") << Qt::endl;
    return QGuiApplication::exec();
}
