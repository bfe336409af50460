/*
 * Checks how stored window values and the list of screens become the rectangle the window opens
 * with. Most of the work is in place(), a table of stored values, screens and expected results
 * that needs no real display. The other two tests put a settings file in front of the same
 * calculation: one holds damaged text, the other is written by WindowGeometry::write and read back
 * by a second store. In each case Saved::read fills the optionals and WindowGeometry::place
 * settles size and position.
 */
#include "platform/settings_preferences_store.h"
#include "platform/window_geometry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Saved = WindowGeometry::Saved;
// QFETCH and addColumn carry these types through QMetaType, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(WindowGeometry)
Q_DECLARE_METATYPE(Saved)

namespace {

const QRect desktop(0, 0, 1920, 1040); // a 1080p screen less a 40 px panel

// Takes qint64 rather than int so that rows can hold values a QRect could not.
Saved saved(std::optional<qint64> x, std::optional<qint64> y, std::optional<qint64> w, std::optional<qint64> h,
            bool maximized = false)
{
    return {x, y, w, h, maximized};
}

// Sets positioned to true. The row with no screens and nothing stored expects false, so it spells
// out its WindowGeometry instead.
WindowGeometry at(QRect rect, bool maximized = false)
{
    return {rect, true, maximized};
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print geometries, for example "750,130 420x820 maximized". Qt Test frees
// the text with delete[], which matches the allocation made by qstrdup.
template <> char *toString(const WindowGeometry &g)
{
    return qstrdup(QStringLiteral("%1,%2 %3x%4%5%6")
                       .arg(g.rect.x())
                       .arg(g.rect.y())
                       .arg(g.rect.width())
                       .arg(g.rect.height())
                       .arg(g.positioned ? "" : " unpositioned")
                       .arg(g.maximized ? " maximized" : "")
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Whatever the preferences hold and whatever screens there are, the window
// opens at a usable size where the user can see and grab it.
class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<Saved>("stored");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<WindowGeometry>("expected");

        const QList<QRect> one{desktop};
        // The second screen starts where the first ends and is 40 px shorter, which leaves a strip
        // below it that belongs to no screen.
        const QList<QRect> two{desktop, QRect(1920, 0, 1280, 1000)};
        const auto none = std::nullopt;

        // The top 40 px are left for the title bar: x = (1920 - 420) / 2 = 750 and y = 40 + (1000
        // - 820) / 2 = 130.
        QTest::newRow("first run: default size, centred below a title bar")
            << Saved{} << one << at({750, 130, 420, 820});
        // The first screen in the list counts as the primary, even when it is not at the origin: x
        // = 1920 + (1280 - 420) / 2 = 2350 and y = 40 + (984 - 820) / 2 = 122.
        QTest::newRow("centred on the primary screen, wherever it is")
            << Saved{} << QList<QRect>{QRect(1920, 0, 1280, 1024), desktop} << at({2350, 122, 420, 820});
        QTest::newRow("as left") << saved(100, 50, 500, 700) << one << at({100, 50, 500, 700});
        QTest::newRow("maximised, returning to its place")
            << saved(100, 50, 500, 700, true) << one << at({100, 50, 500, 700}, true);
        QTest::newRow("on the second screen") << saved(2000, 100, 420, 820) << two << at({2000, 100, 420, 820});

        // Damaged values read as the defaults.
        QTest::newRow("width missing: default size in place")
            << saved(100, 50, none, 700) << one << at({100, 50, 420, 820});
        // Width and height stand or fall together: in the row above, a missing width also replaces
        // the stored height of 700 by 820. The position is kept.
        QTest::newRow("negative size") << saved(100, 50, -420, 820) << one << at({100, 50, 420, 820});
        QTest::newRow("zero size") << saved(100, 50, 0, 0) << one << at({100, 50, 420, 820});
        // A size this far out counts as damage and gives the default, unlike 3000 x 2000 further
        // down, which is cut to the screen.
        QTest::newRow("absurd size") << saved(100, 50, 2000000000, 820) << one << at({100, 50, 420, 820});
        // The position is a pair as well: the good x of 100 is dropped, and the stored size is
        // centred at (1920 - 500) / 2 = 710 and 40 + (1000 - 700) / 2 = 190.
        QTest::newRow("y missing: centred") << saved(100, none, 500, 700) << one << at({710, 190, 500, 700});
        // The range has to be checked before narrowing to int: the low 32 bits of 2^40 are all
        // zero, so a cut value would pass for a valid 0.
        QTest::newRow("absurd position: centred")
            << saved(qint64(1) << 40, -(qint64(1) << 40), 420, 820) << one << at({750, 130, 420, 820});

        // Sizes within the minimum and the screen.
        QTest::newRow("below the minimum") << saved(100, 50, 100, 100) << one << at({100, 50, 360, 560});
        // Height is limited to 1040 - 40 = 1000, so the frame's title bar still fits above the
        // window.
        QTest::newRow("larger than the screen") << saved(10, 10, 3000, 2000) << one << at({0, 40, 1920, 1000});
        // Only the height gives way: 740 - 40 = 700, while the width stays 420 and is centred at
        // (1366 - 420) / 2 = 473.
        QTest::newRow("default height on a small screen")
            << Saved{} << QList<QRect>{QRect(0, 0, 1366, 740)} << at({473, 40, 420, 700});
        // Below the usual minimum, the screen wins: the whole window stays usable.
        QTest::newRow("screen smaller than the minimum: the screen, at its corner")
            << saved(50, 50, 420, 820) << QList<QRect>{QRect(0, 0, 320, 480)} << at({0, 40, 320, 440});
        QTest::newRow("640 x 480, first run")
            << Saved{} << QList<QRect>{QRect(0, 0, 640, 480)} << at({110, 40, 420, 440});
        // Just 7 px of width are spare; half of that is 3.5, and the expected left edge is 4.
        QTest::newRow("1280 x 900 at scale 3, first run")
            << Saved{} << QList<QRect>{QRect(0, 0, 427, 300)} << at({4, 40, 420, 260});

        // Out of reach: moved wholly onto the nearest screen.
        QTest::newRow("far off every screen") << saved(5000, 5000, 420, 820) << one << at({1500, 220, 420, 820});
        // Only the axis that is out of reach moves: x becomes 1920 - 420 = 1500, while y stays at
        // 100 because 100 + 820 fits in 1040.
        QTest::newRow("on a screen that is gone") << saved(2500, 100, 420, 820) << one << at({1500, 100, 420, 820});
        QTest::newRow("title bar above the top") << saved(100, -300, 420, 820) << one << at({100, 40, 420, 820});
        // Just 1920 - 1870 = 50 px would show, too little to count as reachable. The row at x =
        // 1700 shows 220 px and is left alone.
        QTest::newRow("only a sliver left of it") << saved(1870, 100, 420, 820) << one << at({1500, 100, 420, 820});
        QTest::newRow("in the gap below a shorter screen")
            << saved(2000, 1010, 420, 820) << two << at({2000, 180, 420, 820});
        // Partly off a screen but grabbable: the user's choice stands.
        QTest::newRow("hanging over the right edge") << saved(1700, 100, 420, 820) << one << at({1700, 100, 420, 820});
        // The window covers 220 px of the first screen and 200 px of the second, and is not pushed
        // onto either.
        QTest::newRow("across two screens") << saved(1700, 100, 420, 820) << two << at({1700, 100, 420, 820});

        // No screen reported at all: nothing to fit to.
        QTest::newRow("no screens, nothing stored")
            << Saved{} << QList<QRect>{} << WindowGeometry{{0, 0, 420, 820}, false, false};
        QTest::newRow("no screens, stored place")
            << saved(30, 40, 500, 600) << QList<QRect>{} << at({30, 40, 500, 600});
    }
    void place()
    {
        QFETCH(Saved, stored);
        QFETCH(QList<QRect>, screens);
        QFETCH(WindowGeometry, expected);
        QCOMPARE(WindowGeometry::place(stored, screens), expected);
    }

    // The settings file as a person or another program may have left it.
    void readsDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<WindowGeometry>("expected");

        QTest::newRow("sound") << QByteArray("window_x=100\nwindow_y=50\nwindow_width=500\nwindow_height=700\n"
                                             "window_maximized=true\n")
                               << at({100, 50, 500, 700}, true);
        // "left" spoils the position and 500.5 the size, so the sound y and height go with them;
        // "yes" is no bool and reads as not maximised.
        QTest::newRow("texts and fractions") << QByteArray("window_x=left\nwindow_y=50\nwindow_width=500.5\n"
                                                           "window_height=700\nwindow_maximized=yes\n")
                                             << at({750, 130, 420, 820});
        QTest::newRow("a list and a number too long for any type")
            << QByteArray("window_x=1,2\nwindow_y=50\nwindow_width=99999999999999999999999\nwindow_height=700\n")
            << at({750, 130, 420, 820});
        QTest::newRow("other keys only") << QByteArray("theme_mode=2\n") << at({750, 130, 420, 820});
    }
    void readsDamagedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(WindowGeometry, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("parlavo.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\n" + file);
        f.close();
        SettingsPreferencesStore prefs(path);
        // With one desktop as the only screen, damaged pairs must end at the first-run geometry of
        // 750,130 and 420 x 820.
        QCOMPARE(WindowGeometry::place(Saved::read(prefs), {desktop}), expected);
    }

    // What one run writes is where the next one opens.
    void keptBetweenRuns_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("moved and resized") << QRect(300, 120, 640, 900) << false;
        QTest::newRow("maximised") << QRect(300, 120, 640, 900) << true;
        // Negative coordinates are valid here, since the screen list in the test has one starting
        // at x = -1920.
        QTest::newRow("on a screen left of the primary") << QRect(-1500, 200, 420, 820) << false;
    }
    void keptBetweenRuns()
    {
        QFETCH(QRect, rect);
        QFETCH(bool, maximized);
        QTemporaryDir dir;
        const QString path = dir.filePath("parlavo.ini");
        {
            // The store must be destroyed before the next one opens the file, so that the written
            // values are there to read.
            SettingsPreferencesStore prefs(path);
            WindowGeometry::write(prefs, rect, maximized);
        }
        SettingsPreferencesStore next(path);
        const QList<QRect> screens{desktop, QRect(-1920, 0, 1920, 1080)};
        // The rectangles fit these screens below the title bar, so place() must return them
        // unchanged, and the maximised row must keep its normal rectangle beside the flag.
        QCOMPARE(WindowGeometry::place(Saved::read(next), screens), at(rect, maximized));
    }
};

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
