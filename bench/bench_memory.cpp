// Resident memory over a session: each round opens and closes every seed
// conversation, then walks every settings screen, on the real app with real
// timers. Prints the resident memory after each round and the growth of the
// last round over the first; a leaked page, holder or model shows as a climb,
// and in the count of the window's items and of the objects the app owns.
// Run it through bench/memory.sh (Xvfb + Mesa OpenGL).
#include "real_app.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>
#include <malloc.h>

Q_IMPORT_QML_PLUGIN(ParlavoPlugin)

namespace {
// What the resident figure keeps after the heap gave back what it could:
// freed but cached pages are not growth.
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

// What a leaked page, holder or model would add to: the window's items and
// every object owned by the application, the engine or the services.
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
    const int rounds = argc > 1 ? qMax(2, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    QTextStream out(stdout);

    RealApp parlavo;
    if (!parlavo.start()) {
        out << "the chat list did not come up\n";
        return 1;
    }
    const QStringList settings = {QStringLiteral("/settings/chat"),          QStringLiteral("/settings/privacy"),
                                  QStringLiteral("/settings/notifications"), QStringLiteral("/settings/data"),
                                  QStringLiteral("/settings/language"),      QStringLiteral("/settings/devices")};
    out << "start (chat list): " << settledKiB(parlavo) / 1024.0 << " MiB\n";
    QList<qint64> curve;
    QStringList counts;
    for (int r = 1; r <= rounds; ++r) {
        for (int c = 1; c <= 10; ++c) {
            parlavo.push(QStringLiteral("/chat/c%1").arg(c));
            parlavo.pop();
        }
        parlavo.push(QStringLiteral("/settings"));
        for (const QString &path : settings) {
            parlavo.push(path);
            parlavo.pop();
        }
        parlavo.pop();
        if (parlavo.currentScreen() != QLatin1String("ChatListScreen")) {
            out << "round " << r << " ended on " << parlavo.currentScreen() << "\n";
            return 1;
        }
        curve << settledKiB(parlavo);
        counts << census(parlavo);
        out << "round " << r << ": " << QString::number(curve.last() / 1024.0, 'f', 2) << " MiB  ("
            << QString::number((curve.last() - curve.first()) / 1024.0, 'f', 2) << " MiB over round 1)   "
            << counts.last() << Qt::endl;
    }
    const double growth = (curve.last() - curve.first()) / 1024.0;
    out << "growth of round " << rounds << " over round 1: " << QString::number(growth, 'f', 2)
        << " MiB   budget 5 MiB: " << (growth <= 5 ? "met" : "MISSED") << "\n";
    out << (counts.count(counts.first()) == counts.size() ? "the same" : "NOT the same")
        << " items and objects after every round\n";
    return 0;
}
