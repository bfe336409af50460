#pragma once

#include "core/services/app_services.h"

#include <QObject>
#include <memory>

class PreferencesStore;
class Clock;
class Scheduler;
class Haptics;
class SessionNotifier;
class ThemeModeNotifier;
class TextScaleNotifier;
class LanguageNotifier;
class Translations;
class Router;
class AppTheme;
class NoticeHost;
class AccountSession;
class Contacts;
class ChatsNotifier;
class TypingChats;
class MessagesNotifier;
class WalletNotifier;
class MeProvider;
class AccountFactory;
class AccountPassword;
class SecretStore;

// The one container of app-wide state. Every holder is created on first use
// and lives as long as the container. `main` builds one with the opened
// preferences store; a test builds its own over an in-memory store and a
// manual clock. QML reaches it only through the engine it is installed on.
class AppContainer : public QObject, public AppServices
{
    Q_OBJECT

public:
    // `prefs` may be null only in tests that check the missing-store failure.
    AppContainer(PreferencesStore *prefs, Clock &clock, Scheduler &scheduler, QObject *parent = nullptr);
    ~AppContainer() override;

    // Throws std::logic_error when the container was built without a store:
    // there is no default store to fall back to.
    PreferencesStore &prefs() const override;
    Clock &clock() const override { return m_clock; }
    Scheduler &scheduler() const override { return m_scheduler; }
    Haptics &haptics() const override { return *m_haptics; }

    SessionNotifier *session() override;
    ThemeModeNotifier *themeMode() override;
    TextScaleNotifier *textScale() override;
    LanguageNotifier *language() override;
    Translations *translations() override;
    // The desktop's language ("ru", "en", …), followed until the user
    // chooses one; set before the language is first asked for. Uzbek when
    // never set (tests).
    void setSystemLanguage(const QString &code) { m_systemLanguage = code; }
    Router *router() override;
    AppTheme *theme() override;
    NoticeHost *notices() override;

    // Messenger data and state (chat list, conversations, wallet, signed-in user).
    // Made on first use (the demonstration's account), dropped at sign-out.
    AccountSession *account() override;
    Contacts *contacts() override;
    ChatsNotifier *chats() override;
    TypingChats *typingChats() override;
    // One holder per chat id, created on first use and kept with the account.
    MessagesNotifier *messages(const QString &chatId) override;
    WalletNotifier *wallet() override;
    MeProvider *me() override;
    AccountPassword *accountPassword() override;

    // How the signed-in account's session is made; the app's own by default.
    // Takes effect for the next account made.
    void setAccountFactory(std::unique_ptr<AccountFactory> factory);
    // Where passwords are kept; the desktop's secret service by default. Set
    // before the first use of accountPassword().
    void setSecretStore(std::unique_ptr<SecretStore> store);
    // Where the app's own factory keeps accounts' messages; the user's data
    // folder by default.
    void setAccountsFolder(const QString &folder) { m_accountsFolder = folder; }

    bool hasSession() const { return m_session != nullptr; }
    bool hasAccount() const { return m_account != nullptr; }

signals:
    // The signed-in account's chat list: made on first use, null once the
    // account is dropped at sign-out.
    void chatsChanged(ChatsNotifier *chats);

private:
    // Ends the account's session; for a sign-out of an account on a server
    // (`erased`: its address), also its password and what it kept here.
    void dropAccount(const QString &erased = {});
    AccountFactory &accountFactory();

    PreferencesStore *m_prefs;
    Clock &m_clock;
    Scheduler &m_scheduler;
    std::unique_ptr<Haptics> m_haptics;

    SessionNotifier *m_session = nullptr;
    ThemeModeNotifier *m_themeMode = nullptr;
    TextScaleNotifier *m_textScale = nullptr;
    LanguageNotifier *m_language = nullptr;
    Translations *m_translations = nullptr;
    QString m_systemLanguage;
    Router *m_router = nullptr;
    AppTheme *m_theme = nullptr;
    NoticeHost *m_notices = nullptr;

    std::unique_ptr<SecretStore> m_secrets;
    AccountPassword *m_password = nullptr;
    std::unique_ptr<AccountFactory> m_accounts;
    QString m_accountsFolder;
    AccountSession *m_account = nullptr;
    QString m_accountOf; // the address m_account was made for; empty: the demonstration
    WalletNotifier *m_wallet = nullptr;
    MeProvider *m_me = nullptr;
};
