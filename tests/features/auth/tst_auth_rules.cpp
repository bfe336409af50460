/*
 * Checks the rules behind the sign-in screens without showing them: grouping and checking phone
 * numbers, accepting code digits, counting down to a resend, and capping names. Most are pure
 * functions tested through tables, where a _data slot supplies rows to the slot of the same name.
 * PhoneEntry, ResendCountdown and ProfileSetup keep state, so they are taken through sequences of
 * calls, the countdown on a manual clock that needs no real waiting.
 */
#include "features/auth/otp_entry.h"
#include "features/auth/phone_entry.h"
#include "features/auth/phone_format.h"
#include "features/auth/profile_setup.h"
#include "features/auth/resend_countdown.h"
#include "platform/manual_time.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Finds a country by its exact name. The reference points into the list from countries(), so that
// list has to outlive the call. An unknown name aborts the run through qFatal(), which is why
// nothing is returned after it.
const PhoneCountry &country(const QString &name)
{
    for (const PhoneCountry &c : PhoneFormat::countries()) {
        if (c.name == name)
            return c;
    }
    qFatal("no country %s", qPrintable(name));
}
} // namespace

class TestAuthRules : public QObject
{
    Q_OBJECT

private slots:
    void countryTable()
    {
        QStringList rows;
        for (const PhoneCountry &c : PhoneFormat::countries())
            rows << QStringLiteral("%1 %2 %3 %4").arg(c.flag, c.name, c.code).arg(c.digits);
        // The order matters beyond display: countryChangeRegroups() picks countries by their
        // position here, 5 for Turkmaniston and 7 for AQSH.
        QCOMPARE(rows, QStringList({"🇺🇿 O'zbekiston +998 9", "🇷🇺 Rossiya +7 10", "🇰🇿 Qozog'iston +7 10",
                                    "🇰🇬 Qirg'iziston +996 9", "🇹🇯 Tojikiston +992 9", "🇹🇲 Turkmaniston +993 8",
                                    "🇹🇷 Turkiya +90 10", "🇺🇸 AQSH +1 10"}));
        // A complete number of every country looks like its hint.
        for (const PhoneCountry &c : PhoneFormat::countries())
            QCOMPARE(PhoneFormat::format(c.hint, c), c.hint);
    }

    void format_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");

        const QString uz = "O'zbekiston";
        QTest::newRow("uz empty") << uz << ""
                                  << "" << false;
        // A space is added only once a digit follows it: "90" stays as it is and "901" becomes "90
        // 1". A trailing space would come back each time the user deleted it.
        QTest::newRow("uz two digits, no trailing space") << uz << "90"
                                                          << "90" << false;
        QTest::newRow("uz three digits") << uz << "901"
                                         << "90 1" << false;
        QTest::newRow("uz full") << uz << "901234567"
                                 << "90 123 45 67" << true;
        // Digits past the country's limit are cut from the end, so the first nine stay and the
        // number remains valid.
        QTest::newRow("uz tenth digit dropped") << uz << "9012345678"
                                                << "90 123 45 67" << true;
        QTest::newRow("uz eight digits") << uz << "90123456"
                                         << "90 123 45 6" << false;
        // format() does not recognise a country code. The digits are 998901234567, the first nine
        // are 998901234, and they show as "99 890 12 34". That counts as valid because nine digits
        // are there. Removing the code is the work of fromInput(), tested further down.
        QTest::newRow("uz pasted international form") << uz << "+998 (90) 123-45-67"
                                                      << "99 890 12 34" << true;
        QTest::newRow("uz pasted digits") << uz << "998901234567"
                                          << "99 890 12 34" << true;
        QTest::newRow("uz letters and marks dropped") << uz << "9a0-b(1)+"
                                                      << "90 1" << false;
        QTest::newRow("uz only letters") << uz << "abc"
                                         << "" << false;
        // The first two characters are Arabic-Indic digits. Unicode classes them as digits too, so
        // the filter has to accept ASCII 0 to 9 and nothing wider.
        QTest::newRow("uz non-ASCII digits dropped") << uz << "٩٠90"
                                                     << "90" << false;
        // Deleting the space after "90" leaves "90123": the space comes back.
        QTest::newRow("uz deleted space returns") << uz << "90123"
                                                  << "90 123" << false;
        // Ten digits in groups of 3, 3, 2 and 2, against 2, 3, 2 and 2 for the nine of
        // O'zbekiston.
        QTest::newRow("ru full") << "Rossiya"
                                 << "9123456789"
                                 << "912 345 67 89" << true;
        QTest::newRow("ru nine digits") << "Rossiya"
                                        << "912345678"
                                        << "912 345 67 8" << false;
        // Eleven digits are cut to ten and the leading 7 stays, although it equals the country
        // code.
        QTest::newRow("kz as ru") << "Qozog'iston"
                                  << "71234567890"
                                  << "712 345 67 89" << true;
        QTest::newRow("tr full") << "Turkiya"
                                 << "5321234567"
                                 << "532 123 45 67" << true;
        // The last group has four digits here, so the grouping cannot be a fixed pattern that
        // differs only in length.
        QTest::newRow("us full") << "AQSH"
                                 << "2015550123"
                                 << "201 555 0123" << true;
        QTest::newRow("us partial") << "AQSH"
                                    << "2015"
                                    << "201 5" << false;
        QTest::newRow("tm full") << "Turkmaniston"
                                 << "61234567"
                                 << "61 23 45 67" << true;
        // The limit is eight digits here, so the ninth goes.
        QTest::newRow("tm ninth dropped") << "Turkmaniston"
                                          << "612345678"
                                          << "61 23 45 67" << true;
        QTest::newRow("kg as uz") << "Qirg'iziston"
                                  << "701234567"
                                  << "70 123 45 67" << true;
        QTest::newRow("tj as uz") << "Tojikiston"
                                  << "921234567"
                                  << "92 123 45 67" << true;
    }
    void format()
    {
        QFETCH(QString, country);
        QFETCH(QString, typed);
        // The leading :: is needed because the local variable country hides the function of that
        // name.
        const PhoneCountry &c = ::country(country);
        const QString shown = PhoneFormat::format(typed, c);
        QTEST(shown, "shown");
        // Validity is asked of the formatted text, so isValid() has to cope with the spaces, and
        // surplus digits are already gone by then.
        QTEST(PhoneFormat::isValid(shown, c), "valid");
    }

    // Covers fromInput(), which unlike format() removes the selected country's own code before
    // grouping.
    void pastedNumberLandsAsTheNationalNumber_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        const QString uz = "O'zbekiston";
        QTest::newRow("international") << uz << "+998901234567"
                                       << "90 123 45 67";
        QTest::newRow("international, marked up") << uz << "+998 (90) 123-45-67"
                                                  << "90 123 45 67";
        // Twelve digits are the code 998 plus nine national ones, so the code is recognised even
        // without a plus.
        QTest::newRow("code without plus") << uz << "998901234567"
                                           << "90 123 45 67";
        QTest::newRow("code without plus, spaced") << uz << "998 90 123 45 67"
                                                   << "90 123 45 67";
        QTest::newRow("national") << uz << "90 123 45 67"
                                  << "90 123 45 67";
        // The same first three digits, but nine in total is already a complete national number.
        // Taking 998 off would leave six digits, so they stay and show as "99 812 34 56".
        QTest::newRow("national starting like the code") << uz << "998123456"
                                                         << "99 812 34 56";
        // +7 is not the code of the selected country, so it is not removed: 79123456789 is cut to
        // 791234567. The selection itself is not changed by a paste.
        QTest::newRow("another country's code kept as digits") << uz << "+7 912 345 67 89"
                                                               << "79 123 45 67";
        QTest::newRow("ru with code") << "Rossiya"
                                      << "+7 (912) 345-67-89"
                                      << "912 345 67 89";
        // Eleven digits are the code 7 plus ten national ones, which sets this apart from a
        // ten-digit number that starts with 7.
        QTest::newRow("ru with bare code") << "Rossiya"
                                           << "79123456789"
                                           << "912 345 67 89";
        QTest::newRow("us with code") << "AQSH"
                                      << "+1 201-555-0123"
                                      << "201 555 0123";
        // Text that is already grouped comes back unchanged.
        QTest::newRow("typing one digit at a time") << uz << "90 1"
                                                    << "90 1";
    }
    void pastedNumberLandsAsTheNationalNumber()
    {
        QFETCH(QString, country);
        QFETCH(QString, pasted);
        QTEST(PhoneFormat::fromInput(pasted, ::country(country)), "shown");
    }

    void fullNumberIsCodeSpaceShownNumber()
    {
        QCOMPARE(PhoneFormat::fullNumber("90 123 45 67", country("O'zbekiston")), "+998 90 123 45 67");
        QCOMPARE(PhoneFormat::fullNumber("201 555 0123", country("AQSH")), "+1 201 555 0123");
    }

    // Changing the country regroups what was typed; digits beyond the new
    // limit are dropped, and validity follows the country at once.
    void countryChangeRegroups()
    {
        PhoneEntry entry;
        QSignalSpy valid(&entry, &PhoneEntry::validChanged);
        // A new entry starts with O'zbekiston, so these eight digits are one short.
        entry.edit("90123456");
        QCOMPARE(entry.text(), "90 123 45 6");
        QVERIFY(!entry.valid());
        entry.chooseCountry(5); // Turkmaniston
        QCOMPARE(entry.countryName(), "Turkmaniston");
        QCOMPARE(entry.text(), "90 12 34 56");
        // The same eight digits are complete for Turkmaniston, so validity changes without any
        // typing.
        QVERIFY(entry.valid());
        entry.chooseCountry(0);
        QCOMPARE(entry.text(), "90 123 45 6");
        QVERIFY(!entry.valid());
        // One signal for becoming valid and one for becoming invalid again. The first edit left
        // the entry invalid and must not signal.
        QCOMPARE(valid.count(), 2);

        entry.edit("901234567");
        entry.chooseCountry(7); // AQSH: nine of ten digits
        // Nine digits fill the groups 3, 3 and 4 only in part, and next() refuses to go on.
        QCOMPARE(entry.text(), "901 234 567");
        QVERIFY(!entry.valid());
        QVERIFY(!entry.next());
        entry.chooseCountry(5); // Turkmaniston keeps eight
        // The ninth digit is dropped here, as Turkmaniston takes eight.
        QCOMPARE(entry.text(), "90 12 34 56");
        QCOMPARE(entry.fullNumber(), "+993 90 12 34 56");
        // An index outside the table is ignored and the previous choice stays.
        entry.chooseCountry(99);
        QCOMPARE(entry.countryIndex(), 5);
    }

    // The filter gets the text before and after a change, because what it accepts depends on both.
    void codeFilter_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("digit") << "12"
                               << "123"
                               << "123";
        QTest::newRow("letter refused") << "12"
                                        << "12a"
                                        << "12";
        QTest::newRow("sixth digit refused") << "12345"
                                             << "123456"
                                             << "12345";
        // A 9 was inserted after "12". Keeping the first five digits would give 12934 and silently
        // alter a complete code, so the earlier text is restored instead.
        QTest::newRow("sixth digit in the middle refused") << "12345"
                                                           << "129345"
                                                           << "12345";
        QTest::newRow("paste keeps digits") << ""
                                            << "4a5-6 7"
                                            << "4567";
        // The code was not complete before this change, so the surplus is cut off and not refused
        // as a whole.
        QTest::newRow("long paste cut to five") << "1"
                                                << "1234567"
                                                << "12345";
        QTest::newRow("delete") << "12345"
                                << "1234"
                                << "1234";
    }
    void codeFilter()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QTEST(OtpEntry::filter(before, typed), "after");
    }

    void codeCells()
    {
        // The arguments are the cell's position and the number of digits entered. A position below
        // the count is Filled, one equal to it is Next, and one beyond it is Empty.
        QCOMPARE(OtpEntry::cellFor(0, 0), OtpEntry::Next);
        QCOMPARE(OtpEntry::cellFor(1, 0), OtpEntry::Empty);
        QCOMPARE(OtpEntry::cellFor(1, 2), OtpEntry::Filled);
        QCOMPARE(OtpEntry::cellFor(2, 2), OtpEntry::Next);
        // With five digits entered no cell is Next, since the position it would have is past the
        // last cell.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(OtpEntry::cellFor(i, 5), OtpEntry::Filled);
        OtpEntry e;
        // Without a phone the number is simply empty, so the sentence begins with its space.
        QCOMPARE(e.subtitle(), " raqamiga SMS yubordik");
        e.setPhone("+998 90 123 45 67");
        QCOMPARE(e.subtitle(), "+998 90 123 45 67 raqamiga SMS yubordik");
    }

    void countdownTimeline()
    {
        ManualTime time;
        ResendCountdown c(time);
        // The countdown runs from construction, with no call to start().
        QCOMPARE(c.text(), "Qayta yuborish: 1:00");
        time.advance(1000);
        QCOMPARE(c.text(), "Qayta yuborish: 0:59");
        // One step of 50 seconds must count like fifty single ones: 59 - 50 leaves 9, shown with a
        // leading zero.
        time.advance(50'000);
        QCOMPARE(c.text(), "Qayta yuborish: 0:09");
        time.advance(8000);
        QCOMPARE(c.left(), 1);
        QCOMPARE(c.text(), "Qayta yuborish: 0:01");
        QVERIFY(!c.canResend());
        time.advance(1000);
        QVERIFY(c.canResend());
        // At zero the countdown stops its timer; nothing is left scheduled until start() is
        // called.
        QCOMPARE(time.pending(), 0);
        c.start();
        QCOMPARE(c.left(), 60);
        QVERIFY(!c.canResend());
        // A restart in the middle does not leave a second timer running.
        time.advance(5000);
        c.start();
        time.advance(1000);
        // The restart set 60 again and one second has passed. A leftover timer would have taken
        // off a second one and given 58.
        QCOMPARE(c.left(), 59);
        QCOMPARE(time.pending(), 1);
    }

    void namesAreCappedAtACharacterBoundary_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // One short of the limit of 64, so exactly one UTF-16 unit is still free in the rows that
        // use it.
        const QString a63(63, u'a');
        QTest::newRow("short, trimmed") << "  Ali  "
                                        << "Ali";
        QTest::newRow("exactly the limit") << QString(64, u'a') << QString(64, u'a');
        QTest::newRow("two thousand characters") << QString(2000, u'b') << QString(64, u'b');
        // The emoji takes two units and one is free. Half of it would be a broken character, so it
        // is dropped whole, and the x after it does not move up into the space.
        QTest::newRow("emoji across the limit kept whole or dropped") << a63 + QStringLiteral("👍x") << a63;
        // The e would fit but its accent would not. They count as one character, so both go and no
        // bare e remains.
        QTest::newRow("letter with a combining mark not split") << a63 + QStringLiteral("e\u0301x") << a63;
        // The cut at 64 leaves sixty letters and four spaces, so trimming has to take place after
        // the cut as well as before it.
        QTest::newRow("spaces before the cut trimmed")
            << QString(60, u'c') + QStringLiteral("     dd") << QString(60, u'c');
    }
    void namesAreCappedAtACharacterBoundary()
    {
        QFETCH(QString, typed);
        QTEST(ProfileSetup::cappedName(typed), "kept");
    }

    void countdownEndsWithItsScreen()
    {
        ManualTime time;
        {
            ResendCountdown c(time);
            // Three seconds in, the countdown still has a timer scheduled when the scope ends.
            time.advance(3000);
        }
        // Destroying the countdown must cancel that timer, otherwise it would later call into an
        // object that is gone.
        QCOMPARE(time.pending(), 0);
    }

    void profileLetter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        // With no letter to show, empty and blank names get a question mark.
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("spaces") << "   "
                                << "?";
        QTest::newRow("leading space") << " aziz"
                                       << "A";
        // One character is taken, so the apostrophe is left out.
        QTest::newRow("o'") << "o'tkir"
                            << "O";
        QTest::newRow("cyrillic") << "шавкат"
                                  << "Ш";
        // The emoji is a surrogate pair, two QChars long; taking just the first would give an
        // unprintable half.
        QTest::newRow("emoji kept whole") << "😀 Ali"
                                          << "😀";
    }
    void profileLetter()
    {
        QFETCH(QString, name);
        QTEST(ProfileSetup::letterFor(name), "letter");
        ProfileSetup p;
        p.setFirstName(name);
        // The untrimmed name is set here, so canFinish() has to disregard surrounding spaces
        // itself: "   " must not be enough to finish.
        QCOMPARE(p.canFinish(), !name.trimmed().isEmpty());
    }
};

// Unlike a guiless main, QTEST_MAIN sets up a GUI application when the test is built with Qt's GUI
// module.
QTEST_MAIN(TestAuthRules)
#include "tst_auth_rules.moc"
