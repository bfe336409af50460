#include "app/app_container.h"
#include "app/desktop_integration.h"
#include "core/theme/app_theme.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "platform/portal_color_scheme.h"
#include "state/theme_mode_notifier.h"
#include "support/private_bus.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");

// The settings portal as far as the appearance goes.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    QDBusConnection bus;
    uint scheme = 1;

    explicit FakePortal(QDBusConnection connection) : bus(std::move(connection)) {}

    bool publish()
    {
        return bus.registerObject(portalPath, this, QDBusConnection::ExportAllSlots) &&
               bus.registerService(portalService);
    }
    void change(const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, settings, QStringLiteral("SettingChanged"));
        signal << appearance << QStringLiteral("color-scheme") << QVariant::fromValue(QDBusVariant(value));
        bus.send(signal);
    }

public slots:
    // Read answers a variant that holds the variant of the value.
    QDBusVariant Read(const QString &ns, const QString &key)
    {
        if (ns != appearance || key != QStringLiteral("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

} // namespace

class TstPortalColorScheme : public QObject
{
    Q_OBJECT

private slots:
    void valuesOfTheSetting_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("dark"); // -1 none
        QTest::newRow("prefers dark") << QVariant(1u) << 1;
        QTest::newRow("prefers light") << QVariant(2u) << 0;
        QTest::newRow("no preference") << QVariant(0u) << -1;
        QTest::newRow("out of range") << QVariant(7u) << -1;
        QTest::newRow("wrong type") << QVariant(QStringLiteral("dark")) << -1;
        QTest::newRow("wrapped twice") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))) << 1;
    }
    void valuesOfTheSetting()
    {
        QFETCH(QVariant, value);
        QFETCH(int, dark);
        const std::optional<bool> got = PortalColorScheme::darkOf(value);
        QCOMPARE(got ? int(*got) : -1, dark);
    }

    // "Tizim" follows the desktop: dark from the first frame, then every
    // change the portal announces, back to Qt's palette when it states none.
    void systemModeFollowsThePortalLive()
    {
        PrivateBus bus;
        QVERIFY(bus.isUp());
        FakePortal portal(bus.connect(QStringLiteral("portal")));
        QVERIFY(portal.publish());
        // The app waits for the portal's answer: the portal answers from a
        // thread of its own, as a process of its own would.
        QThread portalThread;
        portal.moveToThread(&portalThread);
        portalThread.start();
        const auto stop = qScopeGuard([&] {
            portalThread.quit();
            portalThread.wait();
        });

        MemoryPreferencesStore prefs;
        ManualTime time;
        AppContainer app(&prefs, time, time);
        DesktopIntegration desktop(bus.connect(QStringLiteral("app")), app);
        QCOMPARE(app.themeMode()->mode(), ThemeModeNotifier::System);
        desktop.followAppearance();
        AppTheme &theme = *app.theme();
        QVERIFY(theme.dark());
        // Set before anything is drawn: no blend from the light palette.
        QVERIFY(theme.pv() == theme.target());

        portal.change(2u);
        QTRY_VERIFY(!theme.dark());
        portal.change(1u);
        QTRY_VERIFY(theme.dark());
        portal.change(0u);
        QTRY_COMPARE(theme.dark(), AppTheme::platformIsDark());

        // A chosen theme is not the desktop's to change.
        app.themeMode()->set(ThemeModeNotifier::Light);
        portal.change(1u);
        QTRY_VERIFY(theme.systemDark());
        QVERIFY(!theme.dark());
    }

    void withoutPortalNothingIsKnown()
    {
        PrivateBus bus;
        QVERIFY(bus.isUp());
        PortalColorScheme scheme(bus.connect(QStringLiteral("alone")));
        QCOMPARE(scheme.start(), std::nullopt);
        PortalColorScheme noBus{QDBusConnection(QStringLiteral("none"))};
        QCOMPARE(noBus.start(), std::nullopt);
    }
};

QTEST_MAIN(TstPortalColorScheme)
#include "tst_portal_color_scheme.moc"
