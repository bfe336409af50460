/*
 * Drives the sign-in flow through a TestApp with key presses, clicks, drags and pastes, from the
 * splash to the chat list, and checks the result in page items, the router's paths, the stored
 * prefs and the session. Each test builds its own TestApp, so nothing carries over between them;
 * the prefs given to it decide whether onboarding is shown. App time moves only where a test calls
 * advance(), while settle() lets page changes finish before the screen is read. toPhone() and
 * toOtp() take a test to its starting page.
 */
#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "state/session_notifier.h"
#include "support/test_app.h"

#include <QTest>

namespace {
// A missing item gives a text such as "<missing codeField>", so the comparison that follows fails
// with the item's name in its output.
QString textOf(TestApp &app, const QString &name)
{
    QQuickItem *item = app.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// isEnabled() gives the effective state: an item inside a disabled parent counts as disabled too.
bool enabled(TestApp &app, const QString &name)
{
    return app.find(name)->isEnabled();
}

// From a store where onboarding was seen, past the splash to the phone screen.
void toPhone(TestApp &app)
{
    QVERIFY(app.start());
    app.advance(1500);
    TestApp::settle();
    QCOMPARE(app.currentScreen(), "PhoneScreen");
}

// Builds on toPhone(), so it needs the same store. Nine digits complete the number, and Return
// then goes on as the continue button would.
void toOtp(TestApp &app)
{
    toPhone(app);
    app.typeText("901234567");
    app.key(Qt::Key_Return);
    TestApp::settle();
    QCOMPARE(app.currentScreen(), "OtpScreen");
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row with a new TestApp.
class TestEntryFlow : public QObject
{
    Q_OBJECT

private slots:
    // Each step's field has the keyboard from the moment its page starts to
    // slide in: typing at once loses nothing.
    void typingDuringTheSlideIsKept()
    {
        // With no prefs the store is empty, so the splash leads to onboarding and not to the phone
        // page.
        TestApp app;
        QVERIFY(app.start());
        app.advance(1500);
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "OnboardingScreen");
        QVERIFY(app.clickOn("O'tkazib yuborish"));
        // There is no settle() between the click and the typing, so the keys arrive while the page
        // is still moving. Settling first would hide a field that gets its focus late.
        app.typeText("901234567");
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "PhoneScreen");
        QCOMPARE(textOf(app, "phoneField"), "90 123 45 67");

        app.key(Qt::Key_Return);
        app.typeText("1234");
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "OtpScreen");
        QCOMPARE(textOf(app, "codeField"), "1234");

        // The fifth digit moves on by itself, so "aziz" is sent with the profile page only just
        // arriving and has to land in its name field.
        app.typeText("5");
        app.typeText("aziz");
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "ProfileSetupScreen");
        QCOMPARE(textOf(app, "photoLetter"), "A");
    }

    // Fresh start to the chat list, by clicks, swipes and typing.
    void freshStartToChats()
    {
        TestApp app;
        QVERIFY(app.start());
        QCOMPARE(app.currentScreen(), "SplashScreen");
        app.advance(1500);
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "OnboardingScreen");
        // Each drag of 300 to the left turns one page; the pager has to come to rest before the
        // next drag. "Boshlash" is clicked after the second.
        app.drag(app.find("onboardingPager"), QPointF(-300, 0));
        TestApp::settle(700);
        app.drag(app.find("onboardingPager"), QPointF(-300, 0));
        TestApp::settle(700);
        QVERIFY(app.clickOn("Boshlash"));
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "PhoneScreen");

        // The field has the focus; eight digits are not enough.
        app.typeText("90123456");
        QCOMPARE(textOf(app, "phoneField"), "90 123 45 6");
        QVERIFY(!enabled(app, "phoneContinue"));
        // Return must obey the same rule as the button: with eight digits it stays on the page.
        app.key(Qt::Key_Return);
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "PhoneScreen");
        // The 7 completes the nine digits and the 8 would be a tenth, so it is dropped: "90 123 45
        // 6" becomes "90 123 45 67".
        app.typeText("78");
        QCOMPARE(textOf(app, "phoneField"), "90 123 45 67");
        QVERIFY(enabled(app, "phoneContinue"));
        app.key(Qt::Key_Return);
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "OtpScreen");
        // The formatted number travels to the code page as the route's extra, and the subtitle
        // below is built with the same text.
        QCOMPARE(app.container().router()->stack().last().extra, std::optional<QString>("+998 90 123 45 67"));
        QCOMPARE(textOf(app, "otpSubtitle"), "+998 90 123 45 67 raqamiga SMS yubordik");

        // Letters are refused; four digits only fill cells; the fifth goes on.
        app.typeText("1a2b34");
        QCOMPARE(textOf(app, "codeField"), "1234");
        QCOMPARE(app.currentScreen(), "OtpScreen");
        app.typeText("5");
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "ProfileSetupScreen");
        // The splash and onboarding are not in the stack, so going back from here can reach the
        // code and phone pages but nothing earlier.
        QCOMPARE(app.container().router()->paths(), QStringList({"/auth/phone", "/auth/otp", "/auth/profile"}));

        // A name of spaces keeps "Boshlash" disabled and shows "?".
        app.typeText("   ");
        QCOMPARE(textOf(app, "photoLetter"), "?");
        QVERIFY(!enabled(app, "profileFinish"));
        // Return on a blank name does nothing. The three spaces stay in the field, so the text
        // becomes "   aziz"; the letter and the stored name come from it without them.
        app.key(Qt::Key_Return);
        app.typeText("aziz");
        QCOMPARE(textOf(app, "photoLetter"), "A");
        QVERIFY(enabled(app, "profileFinish"));
        QVERIFY(app.clickOn("Boshlash"));
        TestApp::settle();

        // Finishing replaces the whole stack, so the three entry pages are gone and not merely
        // covered.
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats"}));
        const QVariantMap &raw = app.prefs().raw;
        QCOMPARE(raw.value("logged_in"), QVariant(true));
        QCOMPARE(raw.value("onboarding_seen"), QVariant(true));
        QCOMPARE(raw.value("me_name").toString(), "aziz");
        // An absent key also reads as an empty string, so this passes whether or not an empty last
        // name is written.
        QCOMPARE(raw.value("me_last").toString(), "");
        QCOMPARE(raw.value("me_phone").toString(), "+998 90 123 45 67");
        // Back from the chat list never returns to the entry flow.
        app.key(Qt::Key_Back);
        app.key(Qt::Key_Escape);
        TestApp::settle();
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats"}));
    }

    void restartGoesPastTheEntryFlow_data()
    {
        QTest::addColumn<QVariantMap>("prefs");
        QTest::addColumn<QString>("path");
        // Only logged_in is set here: being logged in is enough to skip onboarding, even with
        // onboarding_seen absent.
        QTest::newRow("logged in") << QVariantMap{{"logged_in", true}} << "/chats";
        QTest::newRow("onboarding seen") << QVariantMap{{"onboarding_seen", true}} << "/auth/phone";
    }
    void restartGoesPastTheEntryFlow()
    {
        QFETCH(QVariantMap, prefs);
        TestApp app(prefs);
        QVERIFY(app.start());
        app.advance(1500);
        TestApp::settle();
        // Joining the paths gives one string to compare with the column; a second page in the
        // stack would add a comma and fail the row.
        QTEST(app.container().router()->paths().join(','), "path");
    }

    void pastedAndTypedNonDigitsAreDropped()
    {
        TestApp app({{"onboarding_seen", true}});
        toPhone(app);
        // A number pasted with the country's code lands as the national number.
        app.paste("+998 (90) 123-45-67");
        QCOMPARE(textOf(app, "phoneField"), "90 123 45 67");
        app.key(Qt::Key_A, Qt::ControlModifier);
        app.key(Qt::Key_Backspace);
        QCOMPARE(textOf(app, "phoneField"), "");
        // Nothing in this paste is a digit, so the field stays empty; "x9y0" then leaves just 9
        // and 0.
        app.paste("abc-()+");
        app.typeText("x9y0");
        QCOMPARE(textOf(app, "phoneField"), "90");
        QVERIFY(!enabled(app, "phoneContinue"));
        // Deleting the space in the middle writes it again, caret at the end.
        app.typeText("123");
        QQuickItem *field = app.find("phoneField");
        // Position 3 in "90 123" is just after the space, so Backspace removes the space and no
        // digit. The digits 90123 are grouped again to the same text, and the caret goes to its
        // end at 6.
        field->setProperty("cursorPosition", 3);
        app.key(Qt::Key_Backspace);
        QCOMPARE(textOf(app, "phoneField"), "90 123");
        QCOMPARE(field->property("cursorPosition").toInt(), 6);
    }

    void countrySheetRegroups()
    {
        TestApp app({{"onboarding_seen", true}});
        toPhone(app);
        // Eight digits are one short for the first country but complete for Turkmaniston, so the
        // same input tests both the grouping and the length rule.
        app.typeText("90123456");
        QVERIFY(app.clickOn("countrySelector"));
        TestApp::settle();
        QVERIFY(app.findVisible("countryRow7"));
        QVERIFY(app.clickOn("Turkmaniston"));
        TestApp::settle();
        QCOMPARE(textOf(app, "countryName"), "Turkmaniston");
        QCOMPARE(textOf(app, "countryCode"), "+993");
        QCOMPARE(textOf(app, "phoneField"), "90 12 34 56");
        QVERIFY(enabled(app, "phoneContinue"));
        QVERIFY(app.clickOn("countrySelector"));
        TestApp::settle();
        QVERIFY(app.clickOn("O'zbekiston"));
        TestApp::settle();
        // The digits survive both changes of country; only the grouping and the required length
        // differ, so eight are again too few.
        QCOMPARE(textOf(app, "phoneField"), "90 123 45 6");
        QVERIFY(!enabled(app, "phoneContinue"));
        // The focus is back in the field after the sheet.
        app.typeText("7");
        QVERIFY(enabled(app, "phoneContinue"));
        QVERIFY(app.clickOn("Davom etish"));
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "OtpScreen");
        // Back: country and number unchanged.
        QVERIFY(app.clickOn("Orqaga"));
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "PhoneScreen");
        QCOMPARE(textOf(app, "phoneField"), "90 123 45 67");
    }

    void codeStepLimitsAndReturn()
    {
        TestApp app({{"onboarding_seen", true}});
        toOtp(app);
        app.typeText("12345");
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "ProfileSetupScreen");
        QVERIFY(app.clickOn("Orqaga"));
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "OtpScreen");
        QCOMPARE(textOf(app, "codeField"), "12345");
        // A sixth digit cannot be typed and does not go on again.
        app.typeText("6");
        // Going on is tied to the code becoming complete, not to its being complete; otherwise
        // returning to this page would send the user forward again.
        TestApp::settle();
        QCOMPARE(textOf(app, "codeField"), "12345");
        QCOMPARE(app.currentScreen(), "OtpScreen");
        // A tap on the cells gives the focus back; a new fifth digit goes on.
        QVERIFY(app.clickOn("codeCells"));
        // Backspace leaves "1234" and the 9 makes "12349", a newly completed code.
        app.key(Qt::Key_Backspace);
        app.typeText("9");
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "ProfileSetupScreen");
        // Phone, code and profile make three; a second push of the profile page would give four.
        QCOMPARE(app.container().router()->depth(), 3);
    }

    void resendCountdown()
    {
        TestApp app({{"onboarding_seen", true}});
        toOtp(app);
        QCOMPARE(textOf(app, "resendCountdown"), "Qayta yuborish: 1:00");
        // 59,000 ms take the countdown from 1:00 to 0:01, one second before the resend link
        // replaces it.
        app.advance(59'000);
        QCOMPARE(textOf(app, "resendCountdown"), "Qayta yuborish: 0:01");
        QVERIFY(!app.findVisible("Kodni qayta yuborish"));
        app.advance(1000);
        QVERIFY(app.clickOn("Kodni qayta yuborish"));
        QCOMPARE(app.container().notices()->text(), "Kod qayta yuborildi (demo)");
        // Resending starts the full minute again and hides the link.
        QCOMPARE(textOf(app, "resendCountdown"), "Qayta yuborish: 1:00");
        QVERIFY(app.findVisible("resendCountdown"));
        // Leaving the screen ends its countdown.
        QVERIFY(app.clickOn("Orqaga"));
        TestApp::settle();
        app.advance(5000);
        // A countdown still running after its page was left would show up here as a pending timer.
        QCOMPARE(app.time().pending(), 0);
    }

    void profileStepFinishesWithTrimmedNames()
    {
        TestApp app({{"onboarding_seen", true}});
        toOtp(app);
        // These digits go on just as 12345 does: the step asks for five digits, not for a certain
        // code.
        app.typeText("00000");
        TestApp::settle();
        QCOMPARE(app.currentScreen(), "ProfileSetupScreen");
        QCOMPARE(textOf(app, "photoLetter"), "?");
        QVERIFY(!enabled(app, "profileFinish"));
        QVERIFY(app.clickOn("cameraBadge"));
        QCOMPARE(app.container().notices()->text(), "Rasm yuklash — keyingi bosqichda");
        app.click(app.find("firstNameField"));
        app.typeText(" nodira ");
        // The letter skips the leading space and is put in upper case, while the name saved below
        // keeps its small "n".
        QCOMPARE(textOf(app, "photoLetter"), "N");
        app.click(app.find("lastNameField"));
        app.typeText("  Karimova ");
        QVERIFY(app.clickOn("Boshlash"));
        TestApp::settle();
        SessionNotifier *s = app.container().session();
        QVERIFY(s->loggedIn());
        QCOMPARE(s->state().firstName, "nodira");
        QCOMPARE(s->state().lastName, "Karimova");
        QCOMPARE(s->state().phone, "+998 90 123 45 67");
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats"}));
    }

    void profileNamesStopAtTheirLimit()
    {
        TestApp app({{"onboarding_seen", true}});
        toOtp(app);
        app.typeText("00000");
        TestApp::settle();
        app.click(app.find("firstNameField"));
        // The limit is tested by two routes: 70 typed characters here and a paste of 2000 below.
        // Both must stop at 64, in the field and in the session.
        app.typeText(QString(70, u'n'));
        QCOMPARE(textOf(app, "firstNameField"), QString(64, u'n'));
        app.click(app.find("lastNameField"));
        app.paste(QString(2000, u'k'));
        QCOMPARE(textOf(app, "lastNameField"), QString(64, u'k'));
        QVERIFY(app.clickOn("Boshlash"));
        TestApp::settle();
        QCOMPARE(app.container().session()->state().firstName, QString(64, u'n'));
        QCOMPARE(app.container().session()->state().lastName, QString(64, u'k'));
    }
    // Enter in either name field continues as "Boshlash" does, once there is a name.
    void enterInANameFieldContinues_data()
    {
        QTest::addColumn<bool>("inLastName");
        QTest::newRow("first name") << false;
        QTest::newRow("last name") << true;
    }
    void enterInANameFieldContinues()
    {
        QFETCH(bool, inLastName);
        TestApp app({{"onboarding_seen", true}});
        QVERIFY(app.start());
        // Goes straight to the profile page without the splash or the code step. The phone page
        // lies beneath it and the number is passed as the extra, as the code step would leave
        // them.
        app.container().router()->go(QStringLiteral("/auth/phone"));
        app.container().router()->push(QStringLiteral("/auth/profile"),
                                       std::optional<QString>(QStringLiteral("+998 90 123 45 67")));
        TestApp::settle();
        QTRY_COMPARE(app.currentScreen(), QStringLiteral("ProfileSetupScreen"));
        // The keys go to whichever item has the focus, so the test waits for the field before it
        // types.
        QTRY_VERIFY(app.findVisible("firstNameField")->hasActiveFocus());
        if (inLastName) {
            app.key(Qt::Key_Return); // no name yet: stays
            TestApp::settle(100);
            QCOMPARE(app.currentScreen(), QStringLiteral("ProfileSetupScreen"));
            app.typeText("Aziz");
            app.click(app.findVisible("lastNameField"));
            app.typeText("Karimova");
        } else {
            app.typeText("Aziz");
        }
        app.key(Qt::Key_Return);
        TestApp::settle();
        QCOMPARE(app.container().router()->paths(), QStringList({"/chats"}));
        QCOMPARE(app.prefs().raw.value("me_name").toString(), QStringLiteral("Aziz"));
        // In the first-name row nothing was typed as a last name, so an empty text is expected.
        QCOMPARE(app.prefs().raw.value("me_last").toString(), inLastName ? QStringLiteral("Karimova") : QString());
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestEntryFlow)
#include "tst_entry_flow.moc"
