/*
 * Checks the wallet's balance and history together with formatSum, which turns the balance into
 * text. WalletNotifier takes its balance from the store or a default, and a successful top-up
 * changes the balance, the history and the store and emits stateChanged. A refused top-up must
 * leave all of these untouched. ManualTime makes the transaction times exact.
 */
#include "core/utils/sum_format.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/pref_keys.h"
#include "state/wallet_notifier.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

class TstWalletNotifier : public QObject
{
    Q_OBJECT

private slots:
    void formatSum_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1 000";
        QTest::newRow("125000") << qint64(125000) << "125 000";
        QTest::newRow("1234567") << qint64(1234567) << "1 234 567";
        // The sign is dropped: the function gives the size of the amount only.
        QTest::newRow("negative, no sign") << qint64(-25000) << "25 000";
        QTest::newRow("-1") << qint64(-1) << "1";
        QTest::newRow("max") << max << "9 223 372 036 854 775 807";
        // The magnitude of the minimum is one more than the maximum of qint64, so negating it in
        // that type would overflow.
        QTest::newRow("min") << min << "9 223 372 036 854 775 808";
    }
    void formatSum()
    {
        QFETCH(qint64, n);
        // The leading :: is needed because this test method has the same name and hides the free
        // function.
        QTEST(::formatSum(n), "expected");
    }

    void storedBalance_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("balance");
        QTest::newRow("nothing stored") << QVariant() << qint64(125000);
        QTest::newRow("an integer") << QVariant(qint64(7)) << qint64(7);
        QTest::newRow("a text") << QVariant(QStringLiteral("lots")) << qint64(125000);
        // Only a stored integer counts: 1.5 is not cut to 1, and true is not read as 1.
        QTest::newRow("a real number") << QVariant(1.5) << qint64(125000);
        QTest::newRow("a boolean") << QVariant(true) << qint64(125000);
    }
    void storedBalance()
    {
        QFETCH(QVariant, stored);
        MemoryPreferencesStore prefs;
        // An invalid QVariant means that the key is absent, so it is not inserted.
        if (stored.isValid())
            prefs.raw.insert(PrefKeys::walletBalance, stored);
        ManualTime time;
        WalletNotifier wallet(prefs, time);
        QTEST(wallet.state().balance, "balance");
    }

    void seedHistory()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        WalletNotifier wallet(prefs, time);
        const QList<WalletTx> &txs = wallet.state().txs;
        QCOMPARE(txs.size(), 3);
        qint64 sum = 0;
        const QList<int> hours = {27, 77, 146};
        const QStringList methods = {"Payme", "Hamyon", "Click"};
        for (int i = 0; i < 3; ++i) {
            sum += txs.at(i).amount;
            // secsTo() is positive for a time before now. The clock has not moved since the wallet
            // was built, so the ages of 27, 77 and 146 hours are exact, newest first.
            QCOMPARE(txs.at(i).time.secsTo(time.now()), hours.at(i) * 3600);
            QCOMPARE(txs.at(i).method, methods.at(i));
        }
        // The starting history adds up to the default balance, so changing one of its amounts
        // means changing the other too.
        QCOMPARE(sum, WalletNotifier::defaultBalance);
        QCOMPARE(txs.at(1).title, QStringLiteral("Parlavo Premium (1 oy)"));
        QCOMPARE(::formatSum(wallet.balance()), QStringLiteral("125 000"));
    }

    void topUpsPersistAndStackNewestFirst()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        {
            // The inner scope ends this wallet before the next one reads the store, as a restart
            // would.
            WalletNotifier wallet(prefs, time);
            QSignalSpy spy(&wallet, &WalletNotifier::stateChanged);
            QVERIFY(wallet.topUp(10000, "Click"));
            // Separates the two top-ups in time, so that the check of top.time can match only the
            // second.
            time.advance(1000);
            QVERIFY(wallet.topUpDigits("5 000", "Payme"));
            QCOMPARE(spy.count(), 2);
            // 125000 + 10000 + 5000; the space in "5 000" is skipped.
            QCOMPARE(wallet.balance(), 140000);
            QCOMPARE(wallet.state().txs.size(), 5);
            // A reference into the wallet's history, read before any further top-up changes that
            // list.
            const WalletTx &top = wallet.state().txs.constFirst();
            QCOMPARE(top.title, QStringLiteral("Hisob to'ldirish"));
            QCOMPARE(top.method, QStringLiteral("Payme"));
            QCOMPARE(top.amount, 5000);
            QCOMPARE(top.time, time.now());
            QCOMPARE(wallet.state().txs.at(1).method, QStringLiteral("Click"));
            QCOMPARE(prefs.getInt(PrefKeys::walletBalance), std::optional<qint64>(140000));
        }
        WalletNotifier restarted(prefs, time);
        QCOMPARE(restarted.balance(), 140000);
        // Only the balance survives a restart; the history is back to its three starting entries.
        QCOMPARE(restarted.state().txs.size(), 3);
    }

    void overflowIsRefused_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("amount");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        // max - 999 + 1000 is one above the maximum. Signed overflow is undefined in C++, so the
        // limit has to be tested before adding.
        QTest::newRow("past the top") << max - 999 << qint64(1000);
        QTest::newRow("max plus max") << max << max;
        // Negative amounts are guarded as well: min + 5 - 6 is one below the minimum.
        QTest::newRow("below the bottom") << min + 5 << qint64(-6);
    }
    void overflowIsRefused()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, amount);
        MemoryPreferencesStore prefs({{PrefKeys::walletBalance, QVariant(start)}});
        ManualTime time;
        WalletNotifier wallet(prefs, time);
        QSignalSpy spy(&wallet, &WalletNotifier::stateChanged);
        QVERIFY(!wallet.topUp(amount, "Click"));
        // Refusal is all or nothing: same balance, same history, no write and no signal.
        QCOMPARE(wallet.balance(), start);
        QCOMPARE(wallet.state().txs.size(), 3);
        QVERIFY(prefs.writes.isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    void topUpToExactlyTheTop()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        // The limit itself is allowed: max - 1000 + 1000 is exactly max.
        MemoryPreferencesStore prefs({{PrefKeys::walletBalance, QVariant(max - 1000)}});
        ManualTime time;
        WalletNotifier wallet(prefs, time);
        QVERIFY(wallet.topUp(1000, "Click"));
        QCOMPARE(wallet.balance(), max);
        QCOMPARE(::formatSum(wallet.balance()), QStringLiteral("9 223 372 036 854 775 807"));
    }

    void digitsThatDoNotFitAreRefused()
    {
        MemoryPreferencesStore prefs;
        ManualTime time;
        WalletNotifier wallet(prefs, time);
        // Twenty digits, while the largest qint64 has nineteen; the amount is refused, not wrapped
        // or cut down to the maximum.
        QVERIFY(!wallet.topUpDigits("99 999 999 999 999 999 999", "Click"));
        // A text without digits is refused too, rather than taken as a top-up of 0.
        QVERIFY(!wallet.topUpDigits("", "Click"));
        QCOMPARE(wallet.balance(), 125000);
    }
};

QTEST_GUILESS_MAIN(TstWalletNotifier)
#include "tst_wallet_notifier.moc"
