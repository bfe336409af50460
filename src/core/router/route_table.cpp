/*
 * Turns a path such as "/user/7" into the QML screen to build and the properties to give it. One
 * static table holds the patterns; match walks it from the top, tests rows with matchPattern and
 * fills the properties from the first row that fits, while patterns copies out the pattern column
 * in the same order. A path that fits no row yields the not-found screen with route -1, so a
 * caller gets a screen either way.
 */
#include "core/router/route_table.h"

#include <QStringList>

namespace {
struct Route
{
    QString pattern;
    QString screen;
    // Which argument the screen takes from the path parameter and the extra.
    QString paramProp;
    // Left empty when the screen takes no extra; match then ignores whatever extra the caller
    // gave.
    QString extraProp;
    // Decides what a missing extra does: true hands the screen an empty string, false leaves the
    // property out altogether.
    bool extraDefaultsToEmpty;
};

const QString placeholder = QStringLiteral("features/placeholder/PlaceholderScreen.qml");

const std::vector<Route> &routes()
{
    // A row's position becomes RouteMatch::route, so reordering rows changes the numbers that
    // match returns.
    static const std::vector<Route> table = {
        {"/", QStringLiteral("features/splash/SplashScreen.qml"), {}, {}, false},
        {"/onboarding", QStringLiteral("features/onboarding/OnboardingScreen.qml"), {}, {}, false},
        {"/auth/phone", QStringLiteral("features/auth/PhoneScreen.qml"), {}, {}, false},
        {"/auth/otp", QStringLiteral("features/auth/OtpScreen.qml"), {}, "phone", true},
        {"/auth/profile", QStringLiteral("features/auth/ProfileSetupScreen.qml"), {}, "phone", true},
        {"/auth/account", QStringLiteral("features/auth/AccountScreen.qml"), {}, {}, false},
        {"/chats", QStringLiteral("features/chats/ChatListScreen.qml"), {}, {}, false},
        {"/chat/:id", QStringLiteral("features/chat/ChatScreen.qml"), "chatId", {}, false},
        {"/new-chat", QStringLiteral("features/chats/NewChatScreen.qml"), {}, {}, false},
        {"/contact-requests", QStringLiteral("features/chats/ContactRequestsScreen.qml"), {}, {}, false},
        {"/user/:id", QStringLiteral("features/profile/UserProfileScreen.qml"), "userId", "fromChatId", false},
        {"/wallet", QStringLiteral("features/wallet/WalletScreen.qml"), {}, {}, false},
        {"/settings", QStringLiteral("features/settings/SettingsScreen.qml"), {}, {}, false},
        {"/settings/chat", QStringLiteral("features/settings/ChatSettingsScreen.qml"), {}, {}, false},
        {"/settings/privacy", QStringLiteral("features/settings/PrivacyScreen.qml"), {}, {}, false},
        {"/settings/notifications", QStringLiteral("features/settings/NotificationsScreen.qml"), {}, {}, false},
        {"/settings/data", QStringLiteral("features/settings/DataStorageScreen.qml"), {}, {}, false},
        {"/settings/language", QStringLiteral("features/settings/LanguageScreen.qml"), {}, {}, false},
        {"/settings/devices", QStringLiteral("features/settings/DevicesScreen.qml"), {}, {}, false},
    };
    return table;
}

// Matches one pattern; a ":name" segment takes any non-empty segment.
std::optional<QString> matchPattern(const QString &pattern, const QString &path)
{
    // Splitting keeps empty segments: "/" gives two empty ones, and "/chats/" gives three
    // segments, so it does not fit "/chats".
    const QStringList want = pattern.split(u'/');
    const QStringList got = path.split(u'/');
    if (want.size() != got.size())
        return std::nullopt;
    QString param;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(u':')) {
            if (got[i].isEmpty())
                return std::nullopt;
            param = got[i];
        } else if (want[i] != got[i]) {
            return std::nullopt;
        }
    }
    // For a pattern without a ":name" segment this is an engaged optional holding an empty string,
    // so callers must test the optional and not the text.
    return param;
}
} // namespace

const QStringList &RouteTable::patterns()
{
    static const QStringList list = [] {
        QStringList l;
        for (const auto &r : routes())
            l << r.pattern;
        return l;
    }();
    return list;
}

RouteMatch RouteTable::match(const QString &path, const std::optional<QString> &extra)
{
    const auto &table = routes();
    for (size_t i = 0; i < table.size(); ++i) {
        const Route &r = table[i];
        const auto param = matchPattern(r.pattern, path);
        if (!param)
            continue;
        RouteMatch m{int(i), r.pattern, r.screen, {}};
        if (!r.paramProp.isEmpty())
            m.props.insert(r.paramProp, *param);
        // "/auth/otp" without an extra gets phone set to "", while "/user/7" without one gets
        // userId "7" and no fromChatId.
        if (!r.extraProp.isEmpty() && (extra || r.extraDefaultsToEmpty))
            m.props.insert(r.extraProp, extra.value_or(QString()));
        if (r.screen == placeholder)
            m.props.insert(QStringLiteral("routePath"), path);
        return m;
    }
    return {-1, {}, QStringLiteral("core/router/NotFoundScreen.qml"), {{QStringLiteral("routePath"), path}}};
}
