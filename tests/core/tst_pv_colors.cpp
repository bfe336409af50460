/*
 * Checks the palettes, the contrast arithmetic and the theme that hands the colours out. Blending
 * is tried at both ends, halfway, and with values that are not palettes. contrastRatio is first
 * held against known ratios, then serves as the measure for the palette's own texts and for what
 * readableOn returns. The last test drives a theme through its mode notifier, where the choice of
 * dark changes at once and the colours follow.
 */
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
        // #FF2A72E2 -> #FF5E9BFF: (0x2A+0x5E)/2 = 0x44, (0x72+0x9B)/2 = 0x86.8, (0xE2+0xFF)/2 = 0xF0.8
        const QColor mid = PvColors::light().lerp(PvColors::dark(), 0.5).primary;
        QCOMPARE(mid.alpha(), 255);
        QCOMPARE(mid.red(), 0x44);
        // Green's midpoint is (114 + 155) / 2 = 134.5 and blue's 240.5, so either neighbour is a
        // fair rounding. Red comes out whole and is compared exactly.
        QVERIFY(qAbs(mid.green() - 0x86) <= 1);
        QVERIFY(qAbs(mid.blue() - 0xF0) <= 1);
    }

    // The overload taking a QVariant blends only when a palette is inside. Another type or an
    // empty variant gives back the palette it was called on, whatever the fraction.
    void lerpWithAnotherExtensionIsUnchanged()
    {
        const PvColors l = PvColors::light();
        QCOMPARE(l.lerp(QVariant::fromValue(QColor(Qt::red)), 0.5), l);
        QCOMPARE(l.lerp(QVariant(), 0.5), l);
        QCOMPARE(l.lerp(QVariant::fromValue(PvColors::dark()), 1), PvColors::dark());
    }

    void paletteValues()
    {
        QCOMPARE(PvColors::light().headerBg, QColor::fromRgba(0xFF2A72E2));
        QCOMPARE(PvColors::dark().headerBg, QColor::fromRgba(0xFF17212B));
        QCOMPARE(PvColors::dark().mutedBadge, QColor::fromRgba(0xFF3A4754));
        QCOMPARE(PvColors::light().inputFill, QColor::fromRgba(0xFFE9EEF4));
    }

    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same") << QColor("#2A72E2") << QColor("#2A72E2") << 1.0;
        // The measurement: green status on the old header blue.
        QTest::newRow("green on blue") << QColor("#22B366") << QColor("#2E7CF6") << 1.446;
        QTest::newRow("grey on white") << QColor("#767676") << QColor(Qt::white) << 4.54;
    }
    void contrastRatios()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, expected);
        QVERIFY2(qAbs(contrastRatio(a, b) - expected) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
        // The order of the two colours must not matter: the callers below pass text and background
        // without sorting them by lightness.
        QCOMPARE(contrastRatio(b, a), contrastRatio(a, b));
    }

    // Light texts and fills of both themes reach the bar where they meet.
    void paletteTextsAreReadable()
    {
        const PvColors l = PvColors::light();
        QVERIFY(contrastRatio(AppTheme::onAccent(), l.primary) >= 4.5);
        QVERIFY(contrastRatio(l.onHeader, l.headerBg) >= 4.5);
        for (const QColor &bg : {l.surface, l.background, l.bubbleOut, l.bubbleIn}) {
            QVERIFY2(contrastRatio(l.textSecondary, bg) >= 4.5, qPrintable(bg.name()));
            QVERIFY2(contrastRatio(l.textPrimary, bg) >= 4.5, qPrintable(bg.name()));
        }
    }

    void readableMovesOnlyAsFarAsNeeded_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minRatio");
        QTest::newRow("already readable") << QColor("#101828") << QColor(Qt::white) << 4.5;
        QTest::newRow("green on the header") << QColor("#22B366") << QColor("#2A72E2") << 4.5;
        QTest::newRow("faded grey on a pale bubble")
            << AppTheme::tint(QColor("#5F687C"), 0.8) << QColor("#DCEBFF") << 4.5;
        QTest::newRow("large text") << QColor("#8899A6") << QColor("#1E3A5F") << 3.0;
        // Over white this background becomes a pale grey-blue, on which white text cannot reach
        // 4.5. It is the row where a lighter colour has to cross to the dark side.
        QTest::newRow("translucent background") << QColor(Qt::white) << QColor(0x52, 0x70, 0x8C, 64) << 4.5;
        QTest::newRow("faded white on the header")
            << AppTheme::tint(QColor(Qt::white), 0.75) << QColor("#2A72E2") << 4.5;
    }
    void readableMovesOnlyAsFarAsNeeded()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, background);
        QFETCH(double, minRatio);
        // A ratio needs opaque colours, so the background is flattened over white first, and the
        // text over that result.
        const QColor bg = compositeOver(background, Qt::white);
        const QColor got = readableOn(color, background, minRatio);
        const double ratio = contrastRatio(compositeOver(got, bg), bg);
        // A colour that already passes must come back exactly as given, its transparency included.
        if (contrastRatio(compositeOver(color, bg), bg) >= minRatio) {
            QCOMPARE(got, color);
            return;
        }
        // The ratios against black and white multiply to 21, so the larger is at least √21, about
        // 4.58. Both limits used in the table are therefore within reach.
        const bool reachable = qMax(contrastRatio(Qt::black, bg), contrastRatio(Qt::white, bg)) >= minRatio;
        if (reachable)
            QVERIFY2(ratio >= minRatio, qPrintable(got.name()));
        // A colour lighter than its background stays lighter when white is
        // enough, and a darker one darker when black is.
        const QColor seen = compositeOver(color, bg);
        // (Lighter by luminance: nearer to white in contrast.)
        const auto lighterThan = [](const QColor &a, const QColor &b) {
            // The closer a colour is to white in luminance, the smaller its contrast with white.
            return contrastRatio(a, Qt::white) < contrastRatio(b, Qt::white);
        };
        const bool lighter = lighterThan(seen, bg);
        // The side is only binding when the extreme on that side, white for a lighter colour or
        // black for a darker one, meets the minimum. Otherwise the colour has to cross over.
        if (contrastRatio(lighter ? Qt::white : Qt::black, bg) >= minRatio)
            QCOMPARE(lighterThan(compositeOver(got, bg), bg), lighter);
        // A hundredth less of the move would not have been enough.
        const QColor end = lighterThan(compositeOver(got, bg), seen) ? QColor(Qt::white) : QColor(Qt::black);
        // Finds the step from the visible colour towards black or white that equals the result,
        // then tests the step before it. If the result lies at 37 hundredths, 36 must fall short
        // of the minimum.
        for (int i = 1; i <= 100; ++i) {
            if (lerpColor(seen, end, i / 100.0) == got) {
                QVERIFY(contrastRatio(lerpColor(seen, end, (i - 1) / 100.0), bg) < minRatio);
                break;
            }
        }
    }

    void themeFollowsModeAndAnimates()
    {
        MemoryPreferencesStore prefs;
        ThemeModeNotifier mode(prefs);
        AppTheme theme(mode);
        // Pins the platform's appearance, so that the outcome does not depend on the desktop
        // running the test.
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
        // Back to the light appearance pinned at the start, with no trace of the explicit dark
        // mode.
        QVERIFY(!theme.dark());
        theme.setSystemDark(true);
        QVERIFY(theme.dark());
        // Read right after the switch without waiting, so this colour has to follow dark() and not
        // the moving palette.
        QCOMPARE(theme.snackBackground(), QColor::fromRgba(0xFF2A3744));
    }
};

QTEST_MAIN(TestPvColors)
#include "tst_pv_colors.moc"
