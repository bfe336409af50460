/*
 * Opens pages of the running app, walks the window's accessibility tree and fails on controls that
 * a screen reader could not name or tell the kind of. Data tables give a path, the screen it must
 * end on and what to click first; openRoute() gets there and walkWindow() gathers faults and
 * readable texts into a Walk. Other tests press controls through the accessibility action alone,
 * and check that notices and incoming messages come out as alerts. initTestCase() has to switch
 * accessibility on before any of this, and each test function builds its own TestApp, so no page
 * state passes from one row to the next.
 */
#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "features/chat/chat_screen_driver.h"
#include "state/session_notifier.h"
#include "support/scripted_account.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

using namespace chat_list_driver;

namespace {

// Roles a reader stops at: each must say what it is.
bool mustBeNamed(QAccessible::Role role)
{
    // A role missing from this list may go unnamed, but walk() still reports it if it is NoRole,
    // Client or Pane and offers a press action.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Dialog:
    case QAccessible::Heading:
    case QAccessible::StaticText:
        return true;
    default:
        return false;
    }
}

// What one pass over the tree has gathered. The page passes when `faults` is empty; `dump` is the
// same tree as indented text, for reading by eye.
struct Walk
{
    QStringList faults;
    QStringList texts; // names of readable static texts
    // Borrowed: Qt owns the interfaces and drops them together with their items, so these pointers
    // must not be used after the window has changed or gone.
    QList<QAccessibleInterface *> nodes;
    QString dump;
};

// One line that lets a failure be traced to its item. The role is printed as its number in
// QAccessible::Role, so a button called Orqaga starts with 43 "Orqaga", followed by class,
// objectName and text.
QString describe(QAccessibleInterface *iface)
{
    QString s = QStringLiteral("%1 \"%2\"").arg(int(iface->role())).arg(iface->text(QAccessible::Name));
    // An interface need not stand for a QObject; such a node is described by role and name alone.
    if (QObject *o = iface->object())
        s += QStringLiteral(" [%1 %2 \"%3\"]")
                 .arg(QLatin1String(o->metaObject()->className()), o->objectName(), o->property("text").toString());
    return s;
}

// Visits the tree depth first, parent before children, adding to `w` as it goes. A node that is
// invisible or offscreen ends its branch: a reader would not reach what is inside, so nothing in
// there is judged. The depth limit stops a tree that runs too deep or loops back on itself.
void walk(QAccessibleInterface *iface, Walk &w, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 80)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible || state.offscreen)
        return;
    w.nodes << iface;
    w.dump += QString(depth * 2, ' ') + describe(iface) + '\n';
    const QAccessible::Role role = iface->role();
    // Trimmed, so that a name made of blanks counts as no name.
    const QString name = iface->text(QAccessible::Name).trimmed();
    // An empty text shows nothing, so it has nothing to say either; a
    // field's placeholder is part of the field, which has its own name.
    const QString shown = iface->object() ? iface->object()->property("text").toString() : QString();
    QAccessibleInterface *parent = iface->parent();
    // Two kinds of static text may stay unnamed: one whose `text` property is empty, and one
    // directly inside an editable field. The exemption covers static text only; a button with an
    // empty text still needs a name.
    const bool quiet =
        role == QAccessible::StaticText && (shown.isEmpty() || (parent && parent->role() == QAccessible::EditableText));
    if (mustBeNamed(role) && name.isEmpty() && !quiet)
        w.faults << QStringLiteral("unnamed: ") + describe(iface);
    const QAccessibleActionInterface *actions = iface->actionInterface();
    // An item that can be pressed but has no role, or only a container's, would be read out
    // without any hint that it does something. This is a fault even when the item has a name.
    const bool pressable = actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    if (pressable && (role == QAccessible::NoRole || role == QAccessible::Client || role == QAccessible::Pane))
        w.faults << QStringLiteral("press action without a role: ") + describe(iface);
    // Kept trimmed, because the tests look for their expected texts here by exact match of the
    // whole name, not of a part of it.
    if (role == QAccessible::StaticText)
        w.texts << name;
    // A fault does not stop the descent, so one run lists all the faults of a page.
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), w, depth + 1);
}

Walk walkWindow(TestApp &app)
{
    Walk w;
    walk(QAccessible::queryAccessibleInterface(app.window()), w);
    return w;
}

// Scrolls the page that holds `item` until it shows it.
void bringIntoView(QQuickItem *item)
{
    // Climbs to the nearest scrolling ancestor and moves only that one; an item outside any
    // scrolling page is left where it is.
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto *content = qvariant_cast<QQuickItem *>(p->property("contentItem"));
        // Measured within the content, so the result does not depend on how far the page is
        // scrolled already.
        const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
        // Puts the item's top edge at mid-page, within the limits of the scroll. With content 1500
        // high on a page of 800 the furthest position is 700: an item at 1000 gives 600, one at
        // 1300 would give 900 and is held at 700, one at 100 would give -300 and is held at 0.
        const qreal most = qMax<qreal>(0, p->property("contentHeight").toReal() - p->height());
        p->setProperty("contentY", qBound<qreal>(0, y - p->height() / 2, most));
        TestApp::settle(50);
        return;
    }
}

// Waits until `screen` is on top and the page stack has finished its transition; without the
// second condition the walk could meet a page that is still sliding in, or the one leaving. Gives
// false after 20 seconds, and also when there is no page stack.
bool settleOn(TestApp &app, const QString &screen)
{
    // Lets the mock repository's delay for the chat list run out first, so that the list is not
    // walked while it is still loading.
    app.advance(MockChatRepository::chatsDelayMs);
    QQuickItem *stack = app.find(QStringLiteral("pageStack"));
    return QTest::qWaitFor([&] { return app.currentScreen() == screen && stack && !stack->property("busy").toBool(); },
                           20000);
}

// Goes to `path` the way the app gets there: the chat list first for pages
// pushed from it, the entry flow's pages on their own.
bool openRoute(TestApp &app, const QString &path, const QString &extra, const QString &screen)
{
    Router *r = app.container().router();
    // "/" is compared whole because every path begins with it; as a prefix it would make all pages
    // entry pages.
    const bool entry = path == QLatin1String("/") || path.startsWith(QLatin1String("/onboarding")) ||
                       path.startsWith(QLatin1String("/auth"));
    if (entry) {
        // Only push() is given the extra here. For "/" without one nothing is called at all: the
        // app is expected to be on that page after its start.
        if (!extra.isEmpty())
            r->push(path, std::optional<QString>(extra));
        else if (path != QLatin1String("/"))
            r->go(path);
    } else {
        // Makes the chat list the base, so a page pushed next has something beneath it to go back
        // to.
        r->go(QStringLiteral("/chats"));
        if (path != QLatin1String("/chats")) {
            // Pages below the settings get the settings page under them, which is where their back
            // button must lead. The closing slash matters: "/settings" itself does not match and
            // so is not pushed twice.
            if (path.startsWith(QLatin1String("/settings/")))
                r->push(QStringLiteral("/settings"), std::nullopt);
            r->push(path, extra.isEmpty() ? std::nullopt : std::optional<QString>(extra));
        }
    }
    if (!settleOn(app, screen))
        return false;
    // The delay for messages is let run out only after the page is up, so that a chat is walked
    // with its messages and not while empty.
    app.advance(MockChatRepository::messagesDelayMs);
    TestApp::settle(100);
    return true;
}

// The accessibility attachment of `item`, whose name changes reach the
// reader as NameChanged events (Qt sends them only while a reader listens,
// which the offscreen platform never does).
QObject *accessibleOf(QQuickItem *item)
{
    // Found by class name among the item's own children, since Qt keeps this type in its private
    // headers. A null item, or one without the attachment, gives null.
    const auto children = item ? item->children() : QObjectList();
    for (QObject *child : children) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

// An alert the reader would find on screen now: visible, with its name.
QString shownAlert(QQuickItem *item)
{
    // An empty result stands for no interface, another role or a hidden item alike, so comparing
    // with an empty string asserts that nothing is being announced.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    if (!iface || iface->role() != QAccessible::AlertMessage || iface->state().invisible)
        return {};
    return iface->text(QAccessible::Name);
}

} // namespace

class TstAccessibilityWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Controls give themselves roles only while a reader listens.
        QAccessible::setActive(true);
    }

    // An empty `texts` means that the page is held to the fault rules alone. Rows that share a
    // path differ in their openers, which bring up the sheet, drawer, panel or dialog to be
    // walked.
    void everyRouteIsNamed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("openers"); // clicked in turn before the walk
        QTest::addColumn<QStringList>("texts");   // must be readable
        const QString phone = QStringLiteral("+998 90 123 45 67");
        QTest::newRow("splash") << "/"
                                << ""
                                << "SplashScreen" << QStringList{} << QStringList{"Parlavo"};
        QTest::newRow("onboarding") << "/onboarding"
                                    << ""
                                    << "OnboardingScreen" << QStringList{} << QStringList{"Tez"};
        QTest::newRow("phone") << "/auth/phone"
                               << ""
                               << "PhoneScreen" << QStringList{} << QStringList{"Telefon raqamingiz"};
        QTest::newRow("country sheet") << "/auth/phone"
                                       << ""
                                       << "PhoneScreen" << QStringList{"countrySelector"} << QStringList{};
        // The number travels as the extra and must come back inside the page's text, which shows
        // that it reached the page.
        QTest::newRow("code") << "/auth/otp" << phone << "OtpScreen" << QStringList{}
                              << QStringList{phone + " raqamiga SMS yubordik"};
        QTest::newRow("profile setup") << "/auth/profile" << phone << "ProfileSetupScreen" << QStringList{}
                                       << QStringList{"Profilingiz"};
        QTest::newRow("chats") << "/chats"
                               << ""
                               << "ChatListScreen" << QStringList{} << QStringList{"Parlavo"};
        // These three are object names, not texts: the drawer shows account details, so the test
        // reads from the items what they show and looks for that.
        QTest::newRow("drawer") << "/chats"
                                << ""
                                << "ChatListScreen" << QStringList{"menuButton"}
                                << QStringList{"drawerName", "drawerPhone", "drawerFooter"};
        QTest::newRow("chat") << "/chat/c1"
                              << ""
                              << "ChatScreen" << QStringList{} << QStringList{};
        QTest::newRow("emoji panel") << "/chat/c1"
                                     << ""
                                     << "ChatScreen" << QStringList{"emojiButton"} << QStringList{};
        QTest::newRow("attachments") << "/chat/c1"
                                     << ""
                                     << "ChatScreen" << QStringList{"attachButton"} << QStringList{};
        QTest::newRow("group chat") << "/chat/c2"
                                    << ""
                                    << "ChatScreen" << QStringList{} << QStringList{};
        QTest::newRow("saved") << "/chat/c0"
                               << ""
                               << "ChatScreen" << QStringList{} << QStringList{};
        // The path names the user; the extra carries the id of a chat.
        QTest::newRow("user") << "/user/u1"
                              << "c1"
                              << "UserProfileScreen" << QStringList{} << QStringList{};
        QTest::newRow("wallet") << "/wallet"
                                << ""
                                << "WalletScreen" << QStringList{} << QStringList{};
        QTest::newRow("settings") << "/settings"
                                  << ""
                                  << "SettingsScreen" << QStringList{} << QStringList{};
        QTest::newRow("theme sheet") << "/settings"
                                     << ""
                                     << "SettingsScreen" << QStringList{"themeRow"} << QStringList{};
        QTest::newRow("sign-out dialog") << "/settings"
                                         << ""
                                         << "SettingsScreen" << QStringList{"signOutRow"} << QStringList{};
        QTest::newRow("about dialog") << "/settings"
                                      << ""
                                      << "SettingsScreen" << QStringList{"aboutRow"} << QStringList{};
        QTest::newRow("chat settings") << "/settings/chat"
                                       << ""
                                       << "ChatSettingsScreen" << QStringList{} << QStringList{};
        QTest::newRow("privacy") << "/settings/privacy"
                                 << ""
                                 << "PrivacyScreen" << QStringList{} << QStringList{};
        QTest::newRow("notifications") << "/settings/notifications"
                                       << ""
                                       << "NotificationsScreen" << QStringList{} << QStringList{};
        QTest::newRow("data") << "/settings/data"
                              << ""
                              << "DataStorageScreen" << QStringList{} << QStringList{};
        QTest::newRow("language") << "/settings/language"
                                  << ""
                                  << "LanguageScreen" << QStringList{} << QStringList{};
        QTest::newRow("devices") << "/settings/devices"
                                 << ""
                                 << "DevicesScreen" << QStringList{} << QStringList{};
        // A path that leads nowhere must end on a page of its own, and that page is held to the
        // same rules.
        QTest::newRow("not found") << "/no/such/page"
                                   << ""
                                   << "NotFoundScreen" << QStringList{} << QStringList{"Sahifa topilmadi"};
    }
    void everyRouteIsNamed()
    {
        QFETCH(QString, path);
        QFETCH(QString, extra);
        QFETCH(QString, screen);
        QFETCH(QStringList, openers);
        QFETCH(QStringList, texts);
        TestApp app(signedIn());
        QVERIFY(app.start());
        // On failure the message is the screen the app did reach.
        QVERIFY2(openRoute(app, path, extra, screen), qPrintable(app.currentScreen()));
        for (const QString &opener : openers) {
            // Looked up within the loop, since a later opener may exist only after an earlier one
            // was clicked.
            QQuickItem *item = app.findVisible(opener);
            QVERIFY2(item, qPrintable(opener));
            // A row low on a long page has to be scrolled up first, or the click would have
            // nothing on screen to hit.
            bringIntoView(item);
            app.click(item);
            // Time for the sheet, drawer or dialog to finish opening; walked too early, parts of
            // it could still count as offscreen.
            TestApp::settle(450);
        }
        const Walk w = walkWindow(app);
        if (qEnvironmentVariableIsSet("A11Y_DUMP"))
            qInfo().noquote() << w.dump;
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join('\n')));
        // Taken by value because the loop may replace it. findVisible() can also match an item by
        // something other than its objectName, hence the comparison: only a true object name is
        // swapped for the text of its item, any other entry is looked for as written.
        for (QString t : texts) {
            // A text item named by its objectName: what it shows must be readable.
            if (QQuickItem *item = app.findVisible(t); item && item->objectName() == t)
                t = item->property("text").toString();
            QVERIFY2(w.texts.contains(t), qPrintable(t));
        }
    }

    // The pages an account on a chat server shows differently: its chat list
    // with people asking to become contacts, their page, and its settings.
    void everyAccountPageIsNamed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("texts");
        // Rows are read whole, by their own names.
        QTest::newRow("account chats") << "/chats"
                                       << "ChatListScreen" << QStringList{};
        QTest::newRow("contact requests") << "/contact-requests"
                                          << "ContactRequestsScreen" << QStringList{};
        QTest::newRow("account settings") << "/settings"
                                          << "SettingsScreen" << QStringList{"Manzil"};
    }
    void everyAccountPageIsNamed()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QStringList, texts);
        // The stored session is that of a server account, unlike the plain signedIn() of the other
        // tests.
        TestApp app(signedIn(SampleAccount::signedIn()));
        auto accounts = std::make_unique<ScriptedAccounts>();
        // Runs when a backend is made. It takes the time from the app's own clock, so that the
        // sample messages are dated consistently with what the app calls now, and puts the data in
        // place before it reports the connection as up.
        accounts->script = [&app](ScriptedBackend &b) {
            SampleAccount::fill(b, app.time().now());
            // Two people asking, so that the contact requests page has rows to be walked and not
            // just its empty state.
            b.requests = SampleAccount::askers(2);
            b.setConnection(Backend::Connection::Online);
        };
        // Handed over before start(), so that an account opened during the start is already a
        // scripted one.
        app.container().setAccountFactory(std::move(accounts));
        QVERIFY(app.start());
        QVERIFY2(openRoute(app, path, {}, screen), qPrintable(app.currentScreen()));
        const Walk w = walkWindow(app);
        if (qEnvironmentVariableIsSet("A11Y_DUMP"))
            qInfo().noquote() << w.dump;
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join('\n')));
        // Here the entries are plain texts; object names are not resolved as they are in
        // everyRouteIsNamed().
        for (const QString &t : texts)
            QVERIFY2(w.texts.contains(t), qPrintable(t));
    }

    // Qt 6.4's Controls buttons ignore the reader's Press: each kind of
    // control must act on it as on a click.
    void pressActionActivates_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("steps"); // names pressed one after another
        QTest::addColumn<QString>("expected");  // the screen on top afterwards
        QTest::newRow("shared button") << "/no/such/page"
                                       << "NotFoundScreen" << QStringList{"Bosh sahifaga"} << "SplashScreen";
        QTest::newRow("text button") << "/onboarding"
                                     << "OnboardingScreen" << QStringList{"onboardingSkip"} << "PhoneScreen";
        // Two steps, because the drawer's entry can be pressed only once the menu button has
        // opened the drawer.
        QTest::newRow("icon button and drawer entry")
            << "/chats"
            << "ChatListScreen" << QStringList{"menuButton", "drawer_settings"} << "SettingsScreen";
        QTest::newRow("chat row") << "/chats"
                                  << "ChatListScreen" << QStringList{"chatRow_c1"} << "ChatScreen";
        QTest::newRow("settings row") << "/settings"
                                      << "SettingsScreen" << QStringList{"chatSettingsRow"} << "ChatSettingsScreen";
        // Ends on the settings because openRoute() put that page beneath this one.
        QTest::newRow("back button") << "/settings/privacy"
                                     << "PrivacyScreen" << QStringList{"Orqaga"} << "SettingsScreen";
    }
    void pressActionActivates()
    {
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        TestApp app(signedIn());
        QVERIFY(app.start());
        QVERIFY(openRoute(app, path, {}, screen));
        for (const QString &name : steps) {
            QQuickItem *item = nullptr;
            // Waits for the item, since the press before may still be bringing it up; the lambda
            // leaves the found item in `item`.
            QVERIFY(QTest::qWaitFor([&] { return (item = app.findVisible(name)) != nullptr; }, 5000));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
            QVERIFY2(iface && iface->actionInterface(), qPrintable(name));
            // doAction() returns nothing, so a control that does not offer the press would
            // otherwise show up only later, as a wrong screen with no hint of which step failed.
            QVERIFY2(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(name));
            // No mouse or key event is sent: the screen can change only if the control itself
            // answers the action.
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            TestApp::settle(450);
        }
        // Retried, since the page change may still be under way when the last wait ends.
        QTRY_COMPARE(app.currentScreen(), expected);
    }

    void noticesAndArrivalsAreAnnounced()
    {
        TestApp app(signedIn());
        QVERIFY(chat_screen_driver::openChat(app, QStringLiteral("c2")));
        // find() and not findVisible(): both items are needed before they have anything to show.
        QQuickItem *snack = app.find(QStringLiteral("snackBar"));
        QQuickItem *announcer = app.find(QStringLiteral("arrivalAnnouncer"));
        QVERIFY(snack && announcer);
        QVERIFY(accessibleOf(announcer));
        // Must listen before the message is sent, as it counts name changes from here on. The
        // signal is given as text because the attachment is known here only as a QObject.
        QSignalSpy renamed(accessibleOf(announcer), SIGNAL(nameChanged()));

        app.container().notices()->show(QStringLiteral("Sinov xabari"));
        // Retried until the notice has come up; the alert's name must be the notice's text and
        // nothing else.
        QTRY_COMPARE(shownAlert(snack), QStringLiteral("Sinov xabari"));

        // In the open chat the user's own message is not news; the answer is.
        app.click(chat_screen_driver::field(app));
        app.typeText(QStringLiteral("Salom"));
        app.key(Qt::Key_Return);
        // Two seconds are enough for the user's message to be sent but come before the answer, so
        // a name change counted by now would be an announcement of the user's own message.
        app.advance(2000);
        QCOMPARE(renamed.count(), 0);
        QCOMPARE(shownAlert(announcer), QString());
        // Brings the total to 5.5 seconds, by when the answer must have arrived. Exactly one
        // change is allowed: a second would make the reader speak twice.
        app.advance(3500);
        QCOMPARE(renamed.count(), 1);
        const Message reply = chat_screen_driver::messages(app, QStringLiteral("c2")).state().constLast();
        // Makes sure that the last message is the answer; otherwise the comparison below would be
        // made with the user's own text.
        QVERIFY(!reply.isOwn());
        QCOMPARE(shownAlert(announcer), QStringLiteral("Yangi xabar, Lavisa: ") + reply.text);
    }
};

QTEST_MAIN(TstAccessibilityWalk)
#include "tst_accessibility_walk.moc"
