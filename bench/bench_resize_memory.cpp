// Resident memory while the window is resized across the wide-layout width
// as chats are opened and closed: each round opens each of the first nine
// chats with Ctrl+1 ... Ctrl+9 and leaves it with Esc, toggling the width
// between 860 and 1200 around every step, as a restless user would. Prints
// the resident memory after each round (heap trimmed, garbage collected) and
// the growth of the last of ten rounds over the first (budget: 30 MiB), and
// fails unless every key opened its chat and every Esc closed it. What
// the wide/narrow moves would keep alive (pages, models, holders) shows as a
// climb here and in the count of items and objects.
// Run it through bench/resize_memory.sh (Xvfb + Mesa OpenGL).
#include "real_app.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <malloc.h>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

namespace {
qint64 settledKiB(RealApp &parlavo)
{
    parlavo.engine().collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    return residentKiB();
}

int itemsUnder(const QQuickItem *item)
{
    int n = 1;
    for (const QQuickItem *child : item->childItems())
        n += itemsUnder(child);
    return n;
}

QString census(RealApp &parlavo)
{
    qsizetype objects = 0;
    for (const QObject *owner : {static_cast<QObject *>(qApp), static_cast<QObject *>(&parlavo.engine()),
                                 parlavo.router().parent(), static_cast<QObject *>(parlavo.window())})
        objects += owner->findChildren<QObject *>().size();
    return QStringLiteral("%1 items, %2 objects").arg(itemsUnder(parlavo.window()->contentItem())).arg(objects);
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    const int rounds = argc > 1 ? qMax(2, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTextStream out(stdout);

    RealApp parlavo;
    if (!parlavo.start()) {
        out << "the chat list did not come up\n";
        return 1;
    }
    QQuickWindow *window = parlavo.window();
    // Shortcuts act only in the active window, and no window manager under
    // Xvfb makes it active by itself.
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window)) {
        out << "the window did not become active: its shortcuts would not act\n";
        return 1;
    }
    window->resize(1200, 800);
    parlavo.settle();
    bool wide = true;
    const auto toggle = [&] {
        wide = !wide;
        window->resize(wide ? 1200 : 860, 800);
        QTest::qWait(300); // a resize every 0.3 s
    };
    out << "start (chat list, 1200 x 800): " << settledKiB(parlavo) / 1024.0 << " MiB\n";
    QList<qint64> curve;
    QStringList counts;
    // Each key must really open a chat (and Esc close it), or the curve
    // would measure a window that only resizes.
    Router &router = parlavo.router();
    int missed = 0;
    for (int r = 1; r <= rounds; ++r) {
        QStringList opened;
        for (int c = 1; c <= 9; ++c) {
            QTest::keyClick(window, Qt::Key(Qt::Key_0 + c), Qt::ControlModifier);
            toggle();
            const QString chat = router.openChatId();
            if (chat.isEmpty() || opened.contains(chat)) {
                ++missed;
                out << "round " << r << ": Ctrl+" << c << " left the router at \"" << router.currentPath() << "\"\n";
            }
            opened << chat;
            QTest::keyClick(window, Qt::Key_Escape);
            toggle();
            if (router.currentPath() != QLatin1String("/chats")) {
                ++missed;
                out << "round " << r << ": Esc left the router at \"" << router.currentPath() << "\"\n";
            }
        }
        if (r == 1)
            out << "round 1 opened " << opened.join(QLatin1Char(' ')) << "\n";
        parlavo.settle();
        curve << settledKiB(parlavo);
        counts << census(parlavo);
        out << "round " << r << ": " << QString::number(curve.last() / 1024.0, 'f', 2) << " MiB  ("
            << QString::number((curve.last() - curve.first()) / 1024.0, 'f', 2) << " MiB over round 1)   "
            << counts.last() << Qt::endl;
    }
    const double growth = (curve.last() - curve.first()) / 1024.0;
    out << "growth of round " << rounds << " over round 1: " << QString::number(growth, 'f', 2)
        << " MiB   budget 30 MiB: " << (growth <= 30 ? "met" : "MISSED") << "\n";
    out << "chats opened and closed: " << rounds * 9 - missed << " of " << rounds * 9 << "\n";
    return missed == 0 ? 0 : 1;
}
