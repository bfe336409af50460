/*
 * Runs the notification sink against a fake server on a bus of the test's own and checks both
 * directions. A show() travels over the bus to FakeServer::Notify, and the id it returns comes
 * back through the callback; clicks and closings return as D-Bus signals sent from the server's
 * connection. Server and sink share one thread, so answers arrive only while the event loop runs,
 * which is why the tests wait before they look at the recorded calls. The remaining tests need no
 * server: one builds the call's arguments directly, the other checks that a bus without the
 * service, or no bus, stays silent.
 */
#include "platform/desktop_notifications.h"
#include "support/private_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// A notification server that keeps what it was asked to show.
class FakeServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The arguments of one Notify in the order they arrive, without the timeout. Notify fills it
    // by position, so the order of the fields matters.
    struct Call
    {
        QString app;
        uint replaces;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;
    // With body-markup listed, the sink has to escape the text of a message.
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};

public slots:
    // Qt derives the D-Bus signature from these parameter types, so changing one makes the sink's
    // call miss the slot.
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(timeout)
        calls.append({app, replaces, icon, summary, body, actions, hints});
        // A replacement keeps its id. A new one is counted after the append, so the first call
        // gets 101, and 0 is not handed out.
        return replaces ? replaces : uint(100 + calls.size());
    }
    QStringList GetCapabilities() { return capabilities; }
};

// A message handler is a plain function and can capture nothing, so the text is gathered here.
QString messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    // The line break makes even an empty message leave a trace.
    messages += text + QLatin1Char('\n');
}

} // namespace

class TstDesktopNotifications : public QObject
{
    Q_OBJECT

private slots:
    void showsWithHintsAndReportsClicks()
    {
        PrivateBus bus;
        QVERIFY(bus.isUp());
        FakeServer server;
        QDBusConnection serverBus = bus.connect(QStringLiteral("server"));
        // The object goes up before the name, so whoever finds the service can already call it.
        QVERIFY(serverBus.registerObject(path, &server, QDBusConnection::ExportAllSlots));
        QVERIFY(serverBus.registerService(interface));

        DbusNotificationSink sink(bus.connect(QStringLiteral("app")), QStringLiteral("uz.parlavo.Parlavo"));
        QList<uint> ids;
        sink.show({QStringLiteral("Aziza"), QStringLiteral("<b>salom</b> & xayr"), true, 0},
                  [&](uint id) { ids.append(id); });
        QTRY_COMPARE(ids.size(), 1);
        QCOMPARE(server.calls.size(), 1);
        // Points into server.calls, which the next show() appends to; it must not be read after
        // that.
        const FakeServer::Call &c = server.calls[0];
        QCOMPARE(c.summary, QStringLiteral("Aziza"));
        // The server reads markup: the message's own tags stay characters.
        QCOMPARE(c.body, QStringLiteral("&lt;b&gt;salom&lt;/b&gt; &amp; xayr"));
        QCOMPARE(c.icon, QStringLiteral("uz.parlavo.Parlavo"));
        QCOMPARE(c.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("uz.parlavo.Parlavo"));
        QCOMPARE(c.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
        QVERIFY(c.actions.contains(QStringLiteral("default")));

        // The id from the first answer goes in as the one to replace, and false turns the sound
        // off.
        sink.show({QStringLiteral("Aziza"), QStringLiteral("yana"), false, ids[0]}, [&](uint id) { ids.append(id); });
        QTRY_COMPARE(ids.size(), 2);
        QCOMPARE(server.calls[1].replaces, ids[0]);
        QVERIFY(!server.calls[1].hints.contains(QStringLiteral("sound-name")));
        QCOMPARE(server.calls[1].hints.value(QStringLiteral("suppress-sound")).toBool(), true);

        // The spies must be listening before the signals are sent.
        QSignalSpy clicked(&sink, &NotificationSink::clicked);
        QSignalSpy closed(&sink, &NotificationSink::closed);
        QDBusMessage action = QDBusMessage::createSignal(path, interface, QStringLiteral("ActionInvoked"));
        action << ids[0] << QStringLiteral("default");
        serverBus.send(action);
        QDBusMessage gone = QDBusMessage::createSignal(path, interface, QStringLiteral("NotificationClosed"));
        gone << ids[0] << 2u;
        serverBus.send(gone);
        // Both signals come from one connection and keep their order, so once the closing is here
        // the click has been delivered too and needs no wait.
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].toUInt(), ids[0]);
        serverBus.unregisterService(interface);
    }

    void plainBodyForAServerWithoutMarkup()
    {
        // The last argument says the server reads no markup. Index 4 is the body, after app,
        // replaced id, icon and summary.
        const QVariantList args = DbusNotificationSink::notifyArguments(
            {QStringLiteral("t"), QStringLiteral("a < b"), true, 0}, QStringLiteral("uz.parlavo.Parlavo"), false);
        QCOMPARE(args.at(4).toString(), QStringLiteral("a < b"));
    }

    // No notification service on the bus, or no bus: nothing fails and
    // nothing is printed.
    void silentWithoutAService()
    {
        PrivateBus bus;
        QVERIFY(bus.isUp());
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        {
            // The sinks live in a block of their own so that anything printed while they are
            // destroyed is collected as well.
            DbusNotificationSink sink(bus.connect(QStringLiteral("lonely")), QStringLiteral("uz.parlavo.Parlavo"));
            int shown = 0;
            // Several in a row, so that a later attempt is seen to stay as quiet as the first.
            for (int i = 0; i < 3; ++i)
                sink.show({QStringLiteral("t"), QStringLiteral("b"), true, 0}, [&](uint) { ++shown; });
            DbusNotificationSink nowhere(QDBusConnection(QStringLiteral("none")), QStringLiteral("uz.parlavo.Parlavo"));
            nowhere.show({QStringLiteral("t"), QStringLiteral("b"), true, 0}, [&](uint) { ++shown; });
            // Gives error replies from the bus time to arrive; they must neither print nor call
            // back with an id.
            QTest::qWait(300);
            QCOMPARE(shown, 0);
        }
        qInstallMessageHandler(previous);
        QCOMPARE(messages, QString());
    }
};

QTEST_GUILESS_MAIN(TstDesktopNotifications)
#include "tst_desktop_notifications.moc"
