#include "core/theme/app_theme.h"
#include "core/theme/pv_colors.h"
#include "platform/memory_preferences_store.h"
#include "state/theme_mode_notifier.h"

#include <QSignalSpy>
#include <QTest>

class TestPvColors : public QObject
{
    Q_OBJECT

private slots:
    void lerpEnds()
    {
        const PvColors l = PvColors::light();
        const PvColors d = PvColors::dark();
        QCOMPARE(l.lerp(d, 0), l);
        QCOMPARE(l.lerp(d, 1), d);
        QCOMPARE(l.entries().size(), 14);
    }

    void lerpMidpointPerChannel()
    {
        // #FF2E7CF6 -> #FF5E9BFF: (0x2E+0x5E)/2 = 0x46, (0x7C+0x9B)/2 = 0x8B.8, (0xF6+0xFF)/2 = 0xFA.8
        const QColor mid = PvColors::light().lerp(PvColors::dark(), 0.5).primary;
        QCOMPARE(mid.alpha(), 255);
        QCOMPARE(mid.red(), 0x46);
        QVERIFY(qAbs(mid.green() - 0x8B) <= 1);
        QVERIFY(qAbs(mid.blue() - 0xFA) <= 1);
    }

    void lerpWithAnotherExtensionIsUnchanged()
    {
        const PvColors l = PvColors::light();
        QCOMPARE(l.lerp(QVariant::fromValue(QColor(Qt::red)), 0.5), l);
        QCOMPARE(l.lerp(QVariant(), 0.5), l);
        QCOMPARE(l.lerp(QVariant::fromValue(PvColors::dark()), 1), PvColors::dark());
    }

    void paletteValues()
    {
        QCOMPARE(PvColors::light().headerBg, QColor::fromRgba(0xFF2E7CF6));
        QCOMPARE(PvColors::dark().headerBg, QColor::fromRgba(0xFF17212B));
        QCOMPARE(PvColors::dark().mutedBadge, QColor::fromRgba(0xFF3A4754));
        QCOMPARE(PvColors::light().inputFill, QColor::fromRgba(0xFFE9EEF4));
    }

    void themeFollowsModeAndAnimates()
    {
        MemoryPreferencesStore prefs;
        ThemeModeNotifier mode(prefs);
        AppTheme theme(mode);
        theme.setSystemDark(false);
        QCOMPARE(theme.pv(), PvColors::light());
        QVERIFY(!theme.dark());

        mode.set(ThemeModeNotifier::Dark);
        QVERIFY(theme.dark());
        QCOMPARE(theme.target(), PvColors::dark());
        // Colours move over 200 ms rather than jumping.
        QVERIFY(!(theme.pv() == PvColors::dark()));
        QTRY_COMPARE_WITH_TIMEOUT(theme.pv(), PvColors::dark(), 1000);

        // System mode follows the platform's appearance.
        mode.set(ThemeModeNotifier::System);
        QVERIFY(!theme.dark());
        theme.setSystemDark(true);
        QVERIFY(theme.dark());
        QCOMPARE(theme.snackBackground(), QColor::fromRgba(0xFF2A3744));
    }
};

QTEST_MAIN(TestPvColors)
#include "tst_pv_colors.moc"
