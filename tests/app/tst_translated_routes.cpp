#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "data/repositories/mock_chat_repository.h"
#include "features/chat/chat_screen_driver.h"
#include "features/chats/chat_list_driver.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/language_notifier.h"
#include "state/me_provider.h"
#include "state/messages_notifier.h"
#include "support/scripted_account.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>
#include <functional>

// Every screen, sheet and dialog in Russian and in English shows no text that
// is still the Uzbek one it was written in: each route is walked once per
// language on one app, and what a person sees or a reader hears there is
// compared with what the same route showed in Uzbek. Names of people and
// chats, the seed's messages and the product's names are the same in every
// language and are left aside.
namespace {

struct Route
{
    QString name;
    QString path;
    QString extra;
    QString screen;
    QStringList openers; // clicked in turn once the page is up
    // Then done on the page, to reach a state of it; false when it could not.
    std::function<bool(TestApp &)> act = {};
};

// Types `text` into the field `name`.
bool typeInto(TestApp &app, const QString &name, const QString &text)
{
    QQuickItem *field = app.findVisible(name);
    if (!field)
        return false;
    app.click(field);
    app.typeText(text);
    return true;
}

// The sign-in with an address that is not one: the failure's sentence.
bool signInWithWrongAddress(TestApp &app)
{
    if (!typeInto(app, QStringLiteral("accountAddress"), QStringLiteral("aziza")) ||
        !typeInto(app, QStringLiteral("accountPassword"), QStringLiteral("p")))
        return false;
    const bool clicked = app.clickOn(QStringLiteral("accountSignIn"));
    TestApp::settle(100);
    return clicked && app.findVisible(QStringLiteral("accountError"));
}

// "Yangi chat" refusing an address.
bool startWithWrongAddress(TestApp &app)
{
    if (!typeInto(app, QStringLiteral("addressField"), QStringLiteral("aziza")))
        return false;
    const bool clicked = app.clickOn(QStringLiteral("startChatButton"));
    TestApp::settle(100);
    return clicked && app.findVisible(QStringLiteral("addressError"));
}

const QString aziza = QStringLiteral("aziza@example.uz");

// The delete choices of a message someone wrote in an account's chat.
bool openDeleteChoices(TestApp &app, ScriptedAccounts &accounts)
{
    static int received = 0;
    Message m;
    m.id = QStringLiteral("in%1").arg(++received);
    m.chatId = m.senderId = aziza;
    m.text = QStringLiteral("Qalaysiz?");
    m.time = app.time().now();
    m.status = MessageStatus::Read;
    emit accounts.last->messageReceived(m);
    TestApp::settle(600);
    QQuickItem *box = chat_screen_driver::bubble(app, m.id);
    if (!box)
        return false;
    chat_screen_driver::rightClick(app, box);
    const bool clicked = app.clickOn(QStringLiteral("msgMenu_delete"));
    TestApp::settle(350);
    return clicked && app.findVisible(QStringLiteral("deleteChoice_here"));
}

// The account's server turning it away: the notice that says why.
bool refuse(TestApp &app, ScriptedAccounts &accounts, Backend::Refusal why)
{
    accounts.last->refuse(why);
    TestApp::settle(300);
    return app.findVisible(QStringLiteral("snackBarAction")) != nullptr;
}

// The account connecting once more, its list's title saying so and no notice left.
bool connecting(TestApp &app, ScriptedAccounts &accounts)
{
    accounts.last->setConnection(Backend::Connection::Connecting);
    app.container().notices()->dismiss();
    TestApp::settle(300);
    return true;
}

const QList<Route> &routes()
{
    const QString phone = QStringLiteral("+998 90 123 45 67");
    static const QList<Route> list = {
        {"onboarding", "/onboarding", {}, "OnboardingScreen", {}},
        {"phone", "/auth/phone", {}, "PhoneScreen", {}},
        {"account sign-in", "/auth/account", {}, "AccountScreen", {"accountMore"}},
        {"account sign-in failure", "/auth/account", {}, "AccountScreen", {}, signInWithWrongAddress},
        {"country sheet", "/auth/phone", {}, "PhoneScreen", {"countrySelector"}},
        {"code", "/auth/otp", phone, "OtpScreen", {}},
        {"profile setup", "/auth/profile", phone, "ProfileSetupScreen", {}},
        {"chats", "/chats", {}, "ChatListScreen", {}},
        {"drawer", "/chats", {}, "ChatListScreen", {"menuButton"}},
        {"chat", "/chat/c1", {}, "ChatScreen", {}},
        {"attachments", "/chat/c1", {}, "ChatScreen", {"attachButton"}},
        {"group chat", "/chat/c2", {}, "ChatScreen", {}},
        {"saved", "/chat/c0", {}, "ChatScreen", {}},
        {"user", "/user/u1", "c1", "UserProfileScreen", {}},
        {"wallet", "/wallet", {}, "WalletScreen", {}},
        {"settings", "/settings", {}, "SettingsScreen", {}},
        {"theme sheet", "/settings", {}, "SettingsScreen", {"themeRow"}},
        {"sign-out dialog", "/settings", {}, "SettingsScreen", {"signOutRow"}},
        {"about dialog", "/settings", {}, "SettingsScreen", {"aboutRow"}},
        {"chat settings", "/settings/chat", {}, "ChatSettingsScreen", {}},
        {"privacy", "/settings/privacy", {}, "PrivacyScreen", {}},
        {"notifications", "/settings/notifications", {}, "NotificationsScreen", {}},
        {"data", "/settings/data", {}, "DataStorageScreen", {}},
        {"language", "/settings/language", {}, "LanguageScreen", {}},
        {"devices", "/settings/devices", {}, "DevicesScreen", {}},
        {"not found", "/no/such/page", {}, "NotFoundScreen", {}},
    };
    return list;
}

// The pages of an account on a chat server, still connecting: the list's
// title, the notices of a server that turns the account away, "Yangi chat", a person known by their address, the
// contact requests, the delete
// choices, the sign-out question naming the account and the sign-in again, which says why it asks for the password.
QList<Route> accountRoutes(ScriptedAccounts &accounts)
{
    return {
        {"account chats",
         "/chats",
         {},
         "ChatListScreen",
         {},
         [&accounts](TestApp &app) { return connecting(app, accounts); }},
        {"account password refused",
         "/chats",
         {},
         "ChatListScreen",
         {},
         [&accounts](TestApp &app) { return refuse(app, accounts, Backend::Refusal::Password); }},
        {"account certificate refused",
         "/chats",
         {},
         "ChatListScreen",
         {},
         [&accounts](TestApp &app) { return refuse(app, accounts, Backend::Refusal::Certificate); }},
        {"new chat", "/new-chat", {}, "NewChatScreen", {}},
        {"new chat refused", "/new-chat", {}, "NewChatScreen", {}, startWithWrongAddress},
        {"account contact", "/user/" + aziza, aziza, "UserProfileScreen", {}},
        {"contact requests", "/contact-requests", {}, "ContactRequestsScreen", {}},
        {"delete choices",
         "/chat/" + aziza,
         {},
         "ChatScreen",
         {},
         [&accounts](TestApp &app) { return openDeleteChoices(app, accounts); }},
        {"account sign-out dialog", "/settings", {}, "SettingsScreen", {"signOutRow"}},
        {"account sign-in again", "/auth/account", {}, "AccountScreen", {}},
    };
}

// Words that are the same in a language as in Uzbek.
const QStringList &sameIn(const QString &language)
{
    static const QStringList none;
    // The same words in English.
    static const QStringList english = {"Emoji", "Username", "Bio",   "Video",  "1.2 MB",
                                        "0 MB",  "14 px",    "15 px", "Server", "Port"};
    return language == QLatin1String("en") ? english : none;
}

void collect(QAccessibleInterface *iface, QSet<QString> &out, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 80)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible || state.offscreen)
        return;
    out.insert(iface->text(QAccessible::Name).trimmed());
    if (QObject *o = iface->object()) {
        out.insert(o->property("text").toString().trimmed());
        out.insert(o->property("placeholderText").toString().trimmed());
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), out, depth + 1);
}

bool settleOn(TestApp &app, const QString &screen)
{
    app.advance(MockChatRepository::chatsDelayMs);
    QQuickItem *stack = app.find(QStringLiteral("pageStack"));
    return QTest::qWaitFor([&] { return app.currentScreen() == screen && stack && !stack->property("busy").toBool(); },
                           20000);
}

// Scrolls the page that holds `item` until all of it is in the window.
void reveal(QQuickItem *item)
{
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        const QRectF inView = item->mapRectToItem(p, item->boundingRect());
        const qreal y = p->property("contentY").toReal();
        const qreal most = qMax(0.0, p->property("contentHeight").toReal() - p->height());
        if (inView.bottom() > p->height())
            p->setProperty("contentY", qMin(most, y + inView.bottom() - p->height()));
        else if (inView.top() < 0)
            p->setProperty("contentY", qMax(0.0, y + inView.top()));
    }
    TestApp::settle(50);
}

// The entry flow's pages stand on their own; every other page is reached
// from the chat list, the settings' pages from the settings.
bool openRoute(TestApp &app, const Route &r)
{
    Router *router = app.container().router();
    const std::optional<QString> extra = r.extra.isEmpty() ? std::nullopt : std::optional<QString>(r.extra);
    if (r.path.startsWith(QLatin1String("/onboarding")) || r.path.startsWith(QLatin1String("/auth"))) {
        router->go(QStringLiteral("/auth/phone"));
        if (r.path != QLatin1String("/auth/phone"))
            router->push(r.path, extra);
    } else {
        router->go(QStringLiteral("/chats"));
        if (r.path.startsWith(QLatin1String("/settings/")))
            router->push(QStringLiteral("/settings"), std::nullopt);
        if (r.path != QLatin1String("/chats"))
            router->push(r.path, extra);
    }
    if (!settleOn(app, r.screen))
        return false;
    app.advance(MockChatRepository::messagesDelayMs);
    for (const QString &opener : r.openers) {
        QQuickItem *item = app.findVisible(opener);
        if (!item)
            return false;
        reveal(item);
        if (!QRectF(QPointF(), app.window()->size()).contains(item->mapRectToScene(item->boundingRect())))
            return false;
        app.click(item);
        TestApp::settle(350);
    }
    return !r.act || r.act(app);
}

// What the demonstration's account holds: the same words in every language.
QSet<QString> seedTexts(AppContainer &c)
{
    // The route's own path shows on the not-found page.
    // What the routes type is the same in each language too.
    QSet<QString> out = {"aziza",   "p",       "parlavo.uz",   "Parlavo", "Parlavo v0.1.0 • parlavo.uz",
                         "Payme",   "Click",   "Uzum",         "UZS",     "O'zbekcha",
                         "Русский", "English", "/no/such/page"};
    QList<PvUser> people{c.me()->user()};
    for (const Chat &chat : c.chats()->state()) {
        out << chat.displayName() << chat.lastMessage.text;
        for (const Message &m : c.messages(chat.id)->state())
            out << m.text;
        people << chat.user << chat.members;
    }
    // Strangers asking the account to become contacts, known by their address.
    people << SampleAccount::askers(2);
    for (const PvUser &u : people) {
        // The wallet's card shows its holder in capitals.
        out << u.fullName() << u.fullName().toUpper() << u.firstName << u.initials();
        if (u.username)
            out << QLatin1Char('@') + *u.username;
        if (u.address)
            out << *u.address;
        if (u.id.contains(QLatin1Char('@')))
            out << u.id;
        if (u.bio)
            out << *u.bio;
    }
    return out;
}

bool isSeedOrLetterless(const QString &text, const QSet<QString> &seed)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    if (!text.contains(letter) || seed.contains(text))
        return true;
    // A seed message's start, cut to fit a line.
    return text.endsWith(QChar(0x2026)) &&
           std::any_of(seed.cbegin(), seed.cend(), [&](const QString &s) { return s.startsWith(text.chopped(1)); });
}

} // namespace

class TstTranslatedRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    void noUzbekTextIsLeftInRussianOrEnglish()
    {
        TestApp app(chat_list_driver::signedIn());
        QVERIFY(app.start());
        walk(app, routes());
    }

    void noUzbekTextIsLeftOnTheScreensOfAnAccount()
    {
        TestApp app(chat_list_driver::signedIn(SampleAccount::signedIn()));
        auto made = std::make_unique<ScriptedAccounts>();
        ScriptedAccounts &accounts = *made;
        accounts.script = [&app](ScriptedBackend &b) {
            SampleAccount::fill(b, app.time().now());
            b.requests = SampleAccount::askers(2);
            b.setConnection(Backend::Connection::Connecting);
        };
        app.container().setAccountFactory(std::move(made));
        QVERIFY(app.start());
        walk(app, accountRoutes(accounts));
    }

private:
    // Each route in Uzbek, then in Russian and English: what shows in both is a fault.
    void walk(TestApp &app, const QList<Route> &list)
    {
        QHash<QString, QSet<QString>> uzbek;
        QStringList faults;
        for (const QString &language : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
            app.container().language()->set(language);
            TestApp::settle(50);
            for (const Route &r : list) {
                QVERIFY2(openRoute(app, r), qPrintable(language + QLatin1Char(' ') + r.name));
                QSet<QString> shown;
                collect(QAccessible::queryAccessibleInterface(app.window()), shown);
                // Sheets and dialogs close before the next route.
                if (!r.openers.isEmpty() || r.act) {
                    app.key(Qt::Key_Escape);
                    TestApp::settle(350);
                }
                if (language == QLatin1String("uz")) {
                    uzbek.insert(r.name, shown);
                    continue;
                }
                const QSet<QString> seed = seedTexts(app.container());
                for (const QString &text : shown) {
                    if (uzbek.value(r.name).contains(text) && !isSeedOrLetterless(text, seed) &&
                        !sameIn(language).contains(text))
                        faults << QStringLiteral("%1, %2: \"%3\"").arg(language, r.name, text);
                }
            }
        }
        faults.sort();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstTranslatedRoutes)
#include "tst_translated_routes.moc"
