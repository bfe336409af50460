// The longest message the composer accepts, end to end on the real app:
// a megabyte pasted into a conversation's composer (cut to the limit), that
// text sent, the list shown again and the chat opened again, for three
// shapes of text (one long word, a line per letter, colour emoji). For
// each step it prints the longest time the UI thread went without turning
// its event loop (a 1 ms timer's largest gap over 1.5 s) and what the step
// added to the resident memory (heap trimmed). Budget: 100 ms and 20 MiB
// per step. Run it through bench/long_message.sh (Xvfb + Mesa OpenGL).
#include "features/chat/chat_composer.h"
#include "real_app.h"
#include "state/chats_notifier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <functional>
#include <malloc.h>
#include <time.h>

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

qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// The longest the event loop went unturned while `step` ran and in the
// 1.5 s after it.
qint64 longestBlockMs(const std::function<void()> &step)
{
    QElapsedTimer since;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
    since.start();
    tick.start();
    step();
    longest = std::max(longest, since.restart());
    QTest::qWait(1500);
    return longest;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    QTextStream out(stdout);

    RealApp parlavo;
    if (!parlavo.start()) {
        out << "the chat list did not come up\n";
        return 1;
    }
    QQuickWindow *window = parlavo.window();
    // Keys reach the field only in the active window; no window manager
    // under Xvfb makes it active by itself.
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window)) {
        out << "the window did not become active\n";
        return 1;
    }
    QStringList missed; // the shapes with a step over the budget
    QString shapeName;
    const auto measure = [&](const QString &what, const std::function<void()> &step, bool budgeted = true) {
        const qint64 before = settledKiB(parlavo);
        const qint64 cpuBefore = threadCpuMs();
        const qint64 block = longestBlockMs(step);
        const qint64 cpu = threadCpuMs() - cpuBefore;
        const double added = (settledKiB(parlavo) - before) / 1024.0;
        const bool met = block <= 100 && added <= 20;
        if (budgeted && !met && !missed.contains(shapeName))
            missed << shapeName;
        out << what << ": longest block " << block << " ms, memory " << (added >= 0 ? "+" : "")
            << QString::number(added, 'f', 2) << " MiB, UI thread busy " << cpu << " ms   "
            << (budgeted ? (met ? "met" : "MISSED") : "(reference)") << Qt::endl;
    };
    const auto open = [&](const QString &chat) { parlavo.router().push(QStringLiteral("/chat/") + chat); };
    const auto back = [&] { parlavo.router().pop(); };

    // The same steps with ordinary messages only, for comparison.
    parlavo.push(QStringLiteral("/chat/c1"));
    measure("back to the list, ordinary messages", back, false);
    measure(
        "open the chat, ordinary messages", [&] { open(QStringLiteral("c1")); }, false);
    parlavo.router().pop();
    parlavo.settle();

    // A megabyte of each shape, cut to the limit, each in a chat of its own:
    // long lines of one word, a line break after every letter, and colour
    // emoji (each a picture the font engine decodes to measure it).
    struct Shape
    {
        const char *name;
        QString chat;
        QString text;
    };
    const QList<Shape> shapes{
        {"letters", QStringLiteral("c1"), QString(1 << 20, QLatin1Char('w'))},
        {"lines", QStringLiteral("c2"), QStringLiteral("a\n").repeated(1 << 19)},
        {"emoji", QStringLiteral("c3"), QStringLiteral("\U0001F600").repeated(1 << 19)},
    };
    for (const Shape &shape : shapes) {
        shapeName = QString::fromLatin1(shape.name);
        out << shapeName << ":\n";
        parlavo.push(QStringLiteral("/chat/") + shape.chat);
        QQuickItem *field = findItem(window->contentItem(), QStringLiteral("messageField"));
        if (!field) {
            out << "no composer\n";
            return 1;
        }
        field->forceActiveFocus();
        QGuiApplication::clipboard()->setText(shape.text);
        measure("  paste 1 MiB (cut to the limit)", [&] { QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier); });
        out << "    field holds " << field->property("length").toInt() << " characters (limit "
            << ChatComposer::maxLength() << ")\n";
        measure("  send", [&] { QTest::keyClick(window, Qt::Key_Return); });
        const Chat *chat = parlavo.container().chats()->find(shape.chat);
        out << "    the chat's last message holds " << (chat ? chat->lastMessage.text.size() : -1) << " characters\n";
        measure("  back to the list", back);
        measure("  open the chat again", [&] { open(shape.chat); });
        parlavo.router().pop();
        parlavo.settle();
    }
    out << "budget 100 ms and 20 MiB per step: "
        << (missed.isEmpty() ? QStringLiteral("met") : QStringLiteral("MISSED by ") + missed.join(QStringLiteral(", ")))
        << "\n";
    return 0;
}
