/*
 * Checks the wallet's rules directly on its C++ classes, without opening a screen. Each test that
 * needs services builds its own set over an in-memory store and a hand-moved clock, so nothing
 * carries over between tests. Amounts go into the form by edit or choosePreset, and topUp passes
 * them to the wallet, which updates its state and the store. Results are read back through
 * signals, notices, recorded haptics and the stored balance. The history model, the balance card
 * and the shadow mask are tested on their own.
 */
#include "app/app_container.h"
#include "core/components/notice_host.h"
#include "core/components/soft_shadow.h"
#include "features/wallet/top_up_form.h"
#include "features/wallet/wallet_history_model.h"
#include "features/wallet/wallet_summary.h"
#include "platform/haptics.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "state/pref_keys.h"
#include "state/session_notifier.h"
#include "state/wallet_notifier.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <limits>

namespace {
// Records the buzzes a phone would give.
class CountingHaptics : public Haptics
{
public:
    void selectionClick() override { log << QStringLiteral("selection"); }
    void lightImpact() override { log << QStringLiteral("light"); }
    void mediumImpact() override { log << QStringLiteral("medium"); }
    // Kept in call order and compared as a whole list, so a missing, extra or misplaced buzz fails
    // the test.
    QStringList log;
};

// The container's services with haptics that can be read back.
class Services : public AppServices
{
public:
    // The same ManualTime is passed twice, as clock and as scheduler, so one advance moves both
    // together.
    explicit Services(QVariantMap prefs = {}) : store(std::move(prefs)), container(&store, time, time) {}

    PreferencesStore &prefs() const override { return container.prefs(); }
    Clock &clock() const override { return container.clock(); }
    Scheduler &scheduler() const override { return container.scheduler(); }
    // The one accessor that doesn't forward to the container: code bound to these services buzzes
    // into the log. The cast is needed because the accessor is const but returns a mutable
    // reference, and it requires that no Services object is itself declared const.
    Haptics &haptics() const override { return const_cast<CountingHaptics &>(buzz); }
    SessionNotifier *session() override { return container.session(); }
    ThemeModeNotifier *themeMode() override { return container.themeMode(); }
    TextScaleNotifier *textScale() override { return container.textScale(); }
    LanguageNotifier *language() override { return container.language(); }
    Translations *translations() override { return container.translations(); }
    Router *router() override { return container.router(); }
    AppTheme *theme() override { return container.theme(); }
    NoticeHost *notices() override { return container.notices(); }
    AccountSession *account() override { return container.account(); }
    Contacts *contacts() override { return container.contacts(); }
    ChatsNotifier *chats() override { return container.chats(); }
    TypingChats *typingChats() override { return container.typingChats(); }
    MessagesNotifier *messages(const QString &chatId) override { return container.messages(chatId); }
    WalletNotifier *wallet() override { return container.wallet(); }
    MeProvider *me() override { return container.me(); }
    AccountPassword *accountPassword() override { return container.accountPassword(); }

    // The order of these members matters. They are built from top to bottom, and the container
    // takes the store and the time in its constructor, so both must come before it. On destruction
    // the container goes first.
    MemoryPreferencesStore store;
    ManualTime time;
    // Mutable so that the const accessors above can still hand out non-const services.
    mutable AppContainer container;
    CountingHaptics buzz;
};

} // namespace

// Qt Test runs a slot once for every row of the slot with the same name ending in _data; slots
// without one run once.
class TstWalletRules : public QObject
{
    Q_OBJECT

private slots:
    void fieldText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown"); // "<refused>" when the edit is refused
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("grouped as typed") << "1234567"
                                          << "1 234 567";
        // The old spaces are dropped and the digits grouped afresh from the right, so 1 2345
        // becomes 12 345.
        QTest::newRow("a digit typed inside a group") << "1 2345"
                                                      << "12 345";
        // A single zero stays, while zeros in front of another digit go.
        QTest::newRow("a lone zero") << "0"
                                     << "0";
        QTest::newRow("leading zero goes") << "05"
                                           << "5";
        // Digits on both sides of the letters join into one number: 12 and 345 give 12 345.
        QTest::newRow("letters and spaces pasted") << "12 abc 345 so'm"
                                                   << "12 345";
        QTest::newRow("only letters") << "abc"
                                      << "";
        QTest::newRow("minus sign dropped") << "-25000"
                                            << "25 000";
        // Only the digits 0 to 9 count, so just the final 4 is left.
        QTest::newRow("other scripts' digits dropped") << QString::fromUtf8("١٢٣4") << "4";
        QTest::newRow("fifteen digits") << "999999999999999"
                                        << "999 999 999 999 999";
        // One digit more than the fifteen allowed. The whole edit is refused; it isn't cut to fit.
        QTest::newRow("sixteen digits") << "1000000000000000"
                                        << "<refused>";
        // 23 digits don't fit in a qint64, which holds 19 at most, so this has to be refused and
        // must not wrap round to some other amount.
        QTest::newRow("past 64 bits") << "99999999999999999999999"
                                      << "<refused>";
        // The limit applies after leading zeros are removed, so this long string counts as one
        // digit.
        QTest::newRow("leading zeros do not count") << "0000000000000000000007"
                                                    << "7";
    }
    void fieldText()
    {
        QFETCH(QString, input);
        QFETCH(QString, shown);
        const std::optional<QString> out = TopUpForm::formatInput(input);
        // An empty optional means refused, while an empty string is an accepted, empty field. The
        // marker keeps the two apart in the table.
        QCOMPARE(out.value_or(QStringLiteral("<refused>")), shown);
    }

    void buttonAndBorderFollowTheAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("bordered");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("label");
        QTest::newRow("nothing") << "" << false << false << "To'ldirish";
        QTest::newRow("zero") << "0" << false << false << "To'ldirish";
        // The border needs only an amount above zero, but the button needs at least 1 000. At 999
        // the two differ, and the label doesn't name the amount yet.
        QTest::newRow("999") << "999" << true << false << "To'ldirish";
        QTest::newRow("1000") << "1000" << true << true << "1 000 so'm to'ldirish";
        QTest::newRow("9999") << "9999" << true << true << "9 999 so'm to'ldirish";
        QTest::newRow("1234567") << "1234567" << true << true << "1 234 567 so'm to'ldirish";
        QTest::newRow("the largest") << "999999999999999" << true << true << "999 999 999 999 999 so'm to'ldirish";
    }
    void buttonAndBorderFollowTheAmount()
    {
        QFETCH(QString, typed);
        Services services;
        TopUpForm form;
        form.bind(services);
        form.edit(typed);
        // QTEST compares the value with the current row's column of that name.
        QTEST(form.hasAmount(), "bordered");
        QTEST(form.canConfirm(), "enabled");
        QTEST(form.confirmText(), "label");
    }

    // The input field holds its own copy of the text, so the form must signal even when its own
    // text hasn't changed; otherwise the field would go on showing what was refused.
    void refusedEditGivesTheFieldItsTextBack()
    {
        Services services;
        TopUpForm form;
        form.bind(services);
        QSignalSpy text(&form, &TopUpForm::textChanged);
        QSignalSpy amount(&form, &TopUpForm::amountChanged);
        form.edit(QStringLiteral("999999999999999"));
        QCOMPARE(text.count(), 1);
        QCOMPARE(amount.count(), 1);
        // The field now holds the sixteenth digit; the form says what to show instead.
        form.edit(QStringLiteral("999 999 999 999 9991"));
        // The text signal fires again although text() is the same as before. The amount signal
        // doesn't, because the value never moved.
        QCOMPARE(text.count(), 2);
        QCOMPARE(amount.count(), 1);
        QCOMPARE(form.text(), QStringLiteral("999 999 999 999 999"));
        QCOMPARE(form.amountValue(), 999999999999999);
        // A filtered letter, too, leaves the text as it was and says so.
        form.edit(QStringLiteral("999 999 999 999 999x"));
        QCOMPARE(text.count(), 3);
        // An edit that is already in shape is not echoed.
        form.edit(QStringLiteral("99 999 999 999 999"));
        // Fourteen digits are a real change, which takes the count from 3 to 4. The same edit once
        // more changes nothing and needs no correction, so the count stays at 4.
        QCOMPARE(text.count(), 4);
        form.edit(QStringLiteral("99 999 999 999 999"));
        QCOMPARE(text.count(), 4);
    }

    // The selected chip follows from the amount and isn't remembered separately. Typing 10000
    // selects chip 0 without a press, and 50 0000, read as 500 000, matches no chip and gives -1.
    void chipsAreSelectedByValue()
    {
        Services services;
        TopUpForm form;
        form.bind(services);
        QCOMPARE(form.selectedPreset(), -1);
        form.choosePreset(2);
        QCOMPARE(form.text(), QStringLiteral("50 000"));
        QCOMPARE(form.selectedPreset(), 2);
        form.choosePreset(2); // a selected chip stays selected
        QCOMPARE(form.selectedPreset(), 2);
        form.edit(QStringLiteral("50 0000"));
        QCOMPARE(form.selectedPreset(), -1);
        form.edit(QStringLiteral("10000"));
        QCOMPARE(form.selectedPreset(), 0);
        // There is no chip with this index, so the amount and the selection stay as they were.
        form.choosePreset(7);
        QCOMPARE(form.selectedPreset(), 0);
        // Two entries for the two valid presses, the repeated one included. Typing gives no buzz.
        QCOMPARE(services.buzz.log, QStringList({"selection", "selection"}));
    }

    void methodsInOrderWithTheirTiles()
    {
        const auto &methods = TopUpForm::payMethods();
        QStringList shown;
        // Flattens each method to id/label/colour, so that one comparison covers the order and all
        // three values.
        for (const auto &m : methods)
            shown << m.id + QLatin1Char('/') + m.label + QLatin1Char('/') + m.color.name();
        QCOMPARE(shown, QStringList({"payme/Payme/#00bbb4", "click/Click/#0073ff", "uzum/Uzum/#7000ff",
                                     "card/Bank kartasi/#667085"}));
        // 15 % of the way to white, per channel.
        QCOMPARE(TopUpForm::tileTop(QColor(0x00, 0xBB, 0xB4)), QColor(38, 197, 191));
        // In the check above, red goes from 0 to 0.15 × 255 = 38.25, so 38; green from 187 to 187
        // + 0.15 × 68 = 197.2, so 197; blue from 180 to 180 + 0.15 × 75 = 191.25, so 191. Alpha
        // isn't blended and stays full.
        QCOMPARE(TopUpForm::tileTop(QColor(0x66, 0x70, 0x85)).alpha(), 255);
    }

    // The second argument decides whether a choice buzzes. Choosing click twice buzzes twice but
    // changes the method once, so with uzum before it there are two changes and two buzzes.
    void methodChoice()
    {
        Services services;
        TopUpForm form;
        form.bind(services);
        QSignalSpy changed(&form, &TopUpForm::selectedMethodChanged);
        QCOMPARE(form.selectedMethod(), QStringLiteral("payme"));
        form.chooseMethod(QStringLiteral("uzum"), false); // the mark: silent
        form.chooseMethod(QStringLiteral("click"), true); // the row: a click
        form.chooseMethod(QStringLiteral("click"), true);
        form.chooseMethod(QStringLiteral("paypal"), true); // not a method: ignored
        QCOMPARE(form.selectedMethod(), QStringLiteral("click"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(services.buzz.log, QStringList({"selection", "selection"}));
    }

    void topUpAddsEmptiesAndKeepsTheMethod()
    {
        Services services;
        TopUpForm form;
        form.bind(services);
        QSignalSpy done(&form, &TopUpForm::toppedUp);
        form.choosePreset(1);
        form.chooseMethod(QStringLiteral("click"));
        // The preset and the method have just logged their own buzzes; clearing them leaves only
        // what topUp adds.
        services.buzz.log.clear();
        QVERIFY(form.topUp());
        QCOMPARE(done.count(), 1);
        QCOMPARE(services.buzz.log, QStringList({"medium"}));
        // The message still names the amount and method of this top-up, although the form has been
        // emptied by now.
        QCOMPARE(form.doneText(), QStringLiteral("25 000 so'm (Click) hisobingizga qo'shildi"));
        QCOMPARE(form.text(), QString());
        QCOMPARE(form.amountValue(), 0);
        QCOMPARE(form.selectedPreset(), -1);
        QCOMPARE(form.confirmText(), QStringLiteral("To'ldirish"));
        QCOMPARE(form.selectedMethod(), QStringLiteral("click"));
        const WalletState &state = services.wallet()->state();
        // The 25 000 of preset 1 on top of a starting balance of 125 000.
        QCOMPARE(state.balance, 150000);
        // The newest transaction comes first, and it stores the method's label, not its lower-case
        // id.
        QCOMPARE(state.txs.constFirst().method, QStringLiteral("Click"));
        QCOMPARE(state.txs.constFirst().amount, 25000);
        // The new balance must reach the store too, not just the state in memory.
        QCOMPARE(services.store.getInt(PrefKeys::walletBalance), std::optional<qint64>(150000));
    }

    void refusedTopUps_data()
    {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        QTest::newRow("below the minimum") << qint64(125000) << "999"
                                           << "Minimal summa — 1 000 so'm";
        QTest::newRow("nothing typed") << qint64(125000) << ""
                                       << "Minimal summa — 1 000 so'm";
        // 1 000 more would pass the largest qint64 by 500. The top-up has to be refused before the
        // sum is made, since signed overflow is undefined.
        QTest::newRow("the balance cannot take it") << max - 500 << "1000"
                                                    << "Bu summa hisobga sig'maydi";
    }
    void refusedTopUps()
    {
        QFETCH(qint64, balance);
        QFETCH(QString, typed);
        // The starting balance is supplied as a stored preference, the way a saved one would be
        // read.
        Services services({{PrefKeys::walletBalance, QVariant(balance)}});
        TopUpForm form;
        form.bind(services);
        QSignalSpy done(&form, &TopUpForm::toppedUp);
        form.edit(typed);
        QVERIFY(!form.topUp());
        QCOMPARE(done.count(), 0);
        QVERIFY(services.notices()->visible());
        QTEST(services.notices()->text(), "notice");
        // Nothing changed: the field keeps its amount, the wallet its balance.
        QCOMPARE(form.text(), TopUpForm::formatInput(typed).value_or(QString()));
        QCOMPARE(services.wallet()->balance(), balance);
        // The three transactions a new wallet starts with, and no more.
        QCOMPARE(services.wallet()->state().txs.size(), 3);
        // Looks for a write and not for a value, as the balance put in at the start is in the
        // store anyway.
        QVERIFY(!services.store.writes.contains(PrefKeys::walletBalance));
    }

    void historyRows()
    {
        Services services;
        WalletNotifier &wallet = *services.wallet();
        WalletHistoryModel model(wallet, services.time);
        // Checks the model's consistency whenever it signals a change and reports any breach as a
        // test failure, so it has to exist before the rows are added.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto cell = [&](int row, int role) { return model.data(model.index(row), role); };
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(cell(0, WalletHistoryModel::AmountTextRole).toString(), QStringLiteral("+50 000 so'm"));
        QCOMPARE(cell(0, WalletHistoryModel::SubtitleRole).toString(), QStringLiteral("Payme • Kecha"));
        // The sign is U+2212, the true minus, so an ASCII hyphen would not match.
        QCOMPARE(cell(1, WalletHistoryModel::AmountTextRole).toString(), QStringLiteral("\u221225 000 so'm"));
        QCOMPARE(cell(1, WalletHistoryModel::IncomingRole).toBool(), false);
        QCOMPARE(cell(1, WalletHistoryModel::TitleRole).toString(), QStringLiteral("Parlavo Premium (1 oy)"));
        QCOMPARE(cell(2, WalletHistoryModel::SubtitleRole).toString(), QStringLiteral("Click • 09.05.24"));

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        // Five minutes in milliseconds. The clock starts at 12:00, which is why the new rows read
        // 12:05.
        services.time.advance(5 * 60 * 1000);
        QVERIFY(wallet.topUp(25000, QStringLiteral("Click")));
        QVERIFY(wallet.topUp(1000, QStringLiteral("Uzum")));
        QCOMPARE(inserted.count(), 2);
        // The arguments of rowsInserted are parent, first and last, so positions 1 and 2 being 0
        // means a single row added at the top.
        QCOMPARE(inserted.at(1).at(1).toInt(), 0);
        QCOMPARE(inserted.at(1).at(2).toInt(), 0);
        // Growing by insertion alone lets a view keep its other rows; a reset would make it
        // rebuild them all.
        QCOMPARE(reset.count() + removed.count(), 0);
        QCOMPARE(model.rowCount(), 5);
        // Row 1 is the first top-up, pushed down by the second. By the same shift the old row 1 is
        // checked at row 3 below.
        QCOMPARE(cell(1, WalletHistoryModel::TitleRole).toString(), QStringLiteral("Hisob to'ldirish"));
        QCOMPARE(cell(1, WalletHistoryModel::SubtitleRole).toString(), QStringLiteral("Click • 12:05"));
        QCOMPARE(cell(1, WalletHistoryModel::AmountTextRole).toString(), QStringLiteral("+25 000 so'm"));
        QCOMPARE(cell(3, WalletHistoryModel::AmountTextRole).toString(), QStringLiteral("\u221225 000 so'm"));
    }

    void balanceCardTexts()
    {
        Services services({{PrefKeys::walletBalance, QVariant(qint64(1234567))}});
        WalletSummary summary;
        summary.bind(services);
        QCOMPARE(summary.balanceText(), QStringLiteral("1 234 567 so'm"));
        QCOMPARE(summary.holderName(), QStringLiteral("RUSTAVEL"));
        QSignalSpy holder(&summary, &WalletSummary::holderChanged);
        services.session()->login(QStringLiteral("Aziza"), QStringLiteral("O'rinova"),
                                  QStringLiteral("+998 90 123 45 67"));
        // A lower bound, because one login may signal more than once.
        QVERIFY(holder.count() >= 1);
        QCOMPARE(summary.holderName(), QStringLiteral("AZIZA O'RINOVA"));
    }

    void shadowFadesEvenlyAroundTheCard()
    {
        const int extent = 33;
        // The margin is added on both sides, so a 200 by 100 card gives a mask of 266 by 166.
        const QImage mask = SoftShadow::blurredMask(QSize(200 + 2 * extent, 100 + 2 * extent), extent, 20, 10.9);
        // Reads one byte per pixel, which relies on the mask having an 8-bit format.
        const auto alpha = [&](int x, int y) { return int(mask.constScanLine(y)[x]); };
        const int cx = mask.width() / 2;
        const int cy = mask.height() / 2;
        QCOMPARE(alpha(cx, cy), 255);
        // At the card's edge about half, and nothing left at the item's edge.
        QVERIFY(qAbs(alpha(cx, extent) - 128) < 20);
        // Blurring a straight edge leaves about half the full value on the edge itself, 128 of
        // 255. The slack of 20 allows for the pixel lying just inside it.
        QVERIFY(qAbs(alpha(extent, cy) - 128) < 20);
        QCOMPARE(alpha(cx, 0), 0);
        QCOMPARE(alpha(0, cy), 0);
        // Symmetric left to right and top to bottom.
        QVERIFY(qAbs(alpha(extent + 5, cy) - alpha(mask.width() - 1 - extent - 5, cy)) <= 1);
        // The mirror of pixel p is size - 1 - p. Across, 38 pairs with 227, inside the card; down,
        // 25 pairs with 140, outside it. A difference of 1 is allowed for rounding.
        QVERIFY(qAbs(alpha(cx, extent - 8) - alpha(cx, mask.height() - 1 - extent + 8)) <= 1);
    }
};

QTEST_MAIN(TstWalletRules)
#include "tst_wallet_rules.moc"
