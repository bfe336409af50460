#include "core/router/router.h"
#include "data/repositories/mock_chat_repository.h"
#include "features/chats/chat_list_driver.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/language_notifier.h"
#include "state/me_provider.h"
#include "state/messages_notifier.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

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
};

const QList<Route> &routes()
{
    const QString phone = QStringLiteral("+998 90 123 45 67");
    static const QList<Route> list = {
        {"onboarding", "/onboarding", {}, "OnboardingScreen", {}},
        {"phone", "/auth/phone", {}, "PhoneScreen", {}},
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

// Words that are the same in a language as in Uzbek.
const QStringList &sameIn(const QString &language)
{
    static const QStringList none;
    static const QStringList english = {"Emoji", "Username", "Bio", "Video", "1.2 MB", "0 MB", "14 px", "15 px"};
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
        app.click(item);
        TestApp::settle(350);
    }
    return true;
}

// What the demonstration's account holds: the same words in every language.
QSet<QString> seedTexts(AppContainer &c)
{
    // The route's own path shows on the not-found page.
    QSet<QString> out = {"Parlavo",   "Parlavo v0.1.0 • parlavo.uz",
                         "Payme",     "Click",
                         "Uzum",      "UZS",
                         "O'zbekcha", "Русский",
                         "English",   "/no/such/page"};
    QList<PvUser> people{c.me()->user()};
    for (const Chat &chat : c.chats()->state()) {
        out << chat.displayName() << chat.lastMessage.text;
        for (const Message &m : c.messages(chat.id)->state())
            out << m.text;
        people << chat.user << chat.members;
    }
    for (const PvUser &u : people) {
        // The wallet's card shows its holder in capitals.
        out << u.fullName() << u.fullName().toUpper() << u.firstName << u.initials();
        if (u.username)
            out << QLatin1Char('@') + *u.username;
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
        QHash<QString, QSet<QString>> uzbek;
        QStringList faults;
        for (const QString &language : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
            app.container().language()->set(language);
            TestApp::settle(50);
            for (const Route &r : routes()) {
                QVERIFY2(openRoute(app, r), qPrintable(language + QLatin1Char(' ') + r.name));
                QSet<QString> shown;
                collect(QAccessible::queryAccessibleInterface(app.window()), shown);
                // Sheets and dialogs close before the next route.
                if (!r.openers.isEmpty()) {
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
