#include "app/app_bootstrap.h"
#include "core/components/notice_host.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"
#include "support/test_app.h"

#include <QTest>

using Persistence = PreferencesStore::Persistence;
Q_DECLARE_METATYPE(Persistence)

// Settings that cannot be kept are said so once, at start; never silently.
class TestStorageNotice : public QObject
{
    Q_OBJECT

private slots:
    void saysOnceWhenSettingsWillNotBeKept_data()
    {
        QTest::addColumn<Persistence>("persistence");
        QTest::addColumn<QString>("notice");
        QTest::newRow("saved") << Persistence::Saved << QString();
        QTest::newRow("read-only") << Persistence::ReadOnly
                                   << "Sozlamalar faylini yozib bo'lmaydi: o'zgarishlar saqlanmaydi";
        QTest::newRow("unreadable") << Persistence::Unavailable
                                    << "Sozlamalar faylini o'qib bo'lmadi: o'zgarishlar saqlanmaydi";
    }
    void saysOnceWhenSettingsWillNotBeKept()
    {
        QFETCH(Persistence, persistence);
        QFETCH(QString, notice);
        TestApp app;
        app.prefs().simulated = persistence;
        QVERIFY(app.start());
        NoticeHost *notices = app.container().notices();
        QCOMPARE(notices->visible(), !notice.isEmpty());
        QCOMPARE(notices->text(), notice);
        if (notice.isEmpty())
            return;
        QQuickItem *bar = nullptr;
        QTRY_VERIFY((bar = app.findVisible("snackBar")));
        // The splash moves on; the notice is not repeated.
        const int serial = notices->serial();
        app.advance(NoticeHost::defaultDurationMs + 1500);
        QVERIFY(!notices->visible());
        QCOMPARE(notices->serial(), serial);
    }

    // A save the disk refuses later on is said once, in one sentence; the
    // next failures of the same run are not repeated.
    void saysOnceWhenASaveFails()
    {
        TestApp app;
        QVERIFY(app.start());
        NoticeHost *notices = app.container().notices();
        QVERIFY(!notices->visible());
        app.prefs().savesFail = true;
        app.container().themeMode()->set(ThemeModeNotifier::Dark);
        QCOMPARE(notices->text(), AppBootstrap::saveFailedText());
        const int serial = notices->serial();
        app.container().textScale()->set(18);
        QCOMPARE(notices->serial(), serial);
    }
};

QTEST_MAIN(TestStorageNotice)
#include "tst_storage_notice.moc"
