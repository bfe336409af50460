#pragma once

#include <QString>

// Keys of the preferences file. Their names and value types are a stored
// format: never rename them.
namespace PrefKeys {
inline const QString onboardingSeen = QStringLiteral("onboarding_seen");
inline const QString loggedIn = QStringLiteral("logged_in");
inline const QString meName = QStringLiteral("me_name");
inline const QString meLast = QStringLiteral("me_last");
inline const QString mePhone = QStringLiteral("me_phone");
inline const QString themeMode = QStringLiteral("theme_mode");
inline const QString msgTextSize = QStringLiteral("msg_text_size");
inline const QString walletBalance = QStringLiteral("wallet_balance");
inline const QString chatListWidth = QStringLiteral("chat_list_width");
// The signed-in chat-server account; absent while the demonstration runs.
// Its password is never here (the desktop's secret service keeps it).
inline const QString account = QStringLiteral("account");
inline const QString accountHost = QStringLiteral("account_host");
inline const QString accountPort = QStringLiteral("account_port");
inline const QString accountFingerprint = QStringLiteral("account_fingerprint");
// "uz", "ru" or "en"; absent until the user chooses (the system's language is followed till then).
inline const QString language = QStringLiteral("language");
} // namespace PrefKeys
