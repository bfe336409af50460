// Helper of bench/idle.sh: the signed-in app, started as main() starts it,
// brought to one page (chats, chat = conversation c1, settings) and left
// alone. It prints "ready" once the page is at rest; the script then reads
// the CPU time this process uses over the next seconds from /proc.
// "chat-background" is the conversation while another window has the focus
// (the composer's caret stops blinking, as it does for a user in another app).
#include "real_app.h"

#include <QGuiApplication>
#include <QTextStream>
#include <QWindow>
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
    QWindow other;
    if (page == QLatin1String("chat-background")) {
        other.resize(50, 50);
        other.show();
        other.requestActivate();
        if (!QTest::qWaitForWindowActive(&other))
            out << "the other window did not take the focus\n";
    }
    // Whatever the page starts (entrance animations, ripples) has ended.
    parlavo.settle(1500);
    out << "ready " << parlavo.currentScreen() << (parlavo.window()->isActive() ? " (active)" : " (in the background)")
        << Qt::endl;
    return QGuiApplication::exec();
}
