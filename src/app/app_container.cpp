#include "app/app_container.h"

#include "app/account_factory.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "data/store/message_store.h"
#include "platform/haptics.h"
#include "platform/keychain_secret_store.h"
#include "state/account_password.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/language_notifier.h"
#include "state/me_provider.h"
#include "state/messages_notifier.h"
#include "state/session_notifier.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"
#include "state/typing_chats.h"
#include "state/wallet_notifier.h"

#include <stdexcept>
#include <utility>

AppContainer::AppContainer(PreferencesStore *prefs, Clock &clock, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_clock(clock), m_scheduler(scheduler), m_haptics(std::make_unique<Haptics>())
{
}

AppContainer::~AppContainer()
{
    // The account goes first; its pending answers and timers are cancelled on
    // the way. So do the sessions of a sign-out just now, whose files are
    // removed once they are closed.
    delete m_account;
    m_account = nullptr;
    qDeleteAll(findChildren<AccountSession *>(Qt::FindDirectChildrenOnly));
}

void AppContainer::setAccountFactory(std::unique_ptr<AccountFactory> factory)
{
    m_accounts = std::move(factory);
}

void AppContainer::setSecretStore(std::unique_ptr<SecretStore> store)
{
    m_secrets = std::move(store);
}

AccountPassword *AppContainer::accountPassword()
{
    if (!m_password) {
        if (!m_secrets)
            m_secrets = std::make_unique<KeychainSecretStore>(QStringLiteral(PARLAVO_APP_ID));
        m_password = new AccountPassword(*m_secrets, this);
        // Read while the splash shows, so the account can connect as it ends.
        const SessionState &s = session()->state();
        if (s.loggedIn && s.onServer())
            m_password->load(s.account);
    }
    return m_password;
}

AccountFactory &AppContainer::accountFactory()
{
    if (!m_accounts)
        m_accounts = std::make_unique<AppAccountFactory>(
            *accountPassword(),
            AccountFiles(m_accountsFolder.isEmpty() ? AccountFiles::defaultFolder() : m_accountsFolder));
    return *m_accounts;
}

AccountSession *AppContainer::account()
{
    if (!m_account) {
        m_accountOf = session()->state().account;
        m_account = accountFactory().make(session()->state(), m_clock, m_scheduler, this);
        // The name the user has on the server names them here too.
        connect(&m_account->backend(), &Backend::ownNameChanged, this,
                [this, account = m_accountOf](const QString &name) { session()->nameAccount(account, name); });
        // What the store cannot keep is said in one sentence.
        connect(&m_account->store(), &MessageStore::problemChanged, this, [this, store = &m_account->store()] {
            if (!store->problemText().isEmpty())
                notices()->show(store->problemText());
        });
        emit chatsChanged(m_account->chats());
    }
    return m_account;
}

void AppContainer::dropAccount(const QString &erased)
{
    // Stopped now, deleted once whatever is on the stack let go of it; its
    // holders' watchers see them vanish.
    AccountSession *old = std::exchange(m_account, nullptr);
    if (old) {
        emit chatsChanged(nullptr);
        old->backend().stop();
    }
    if (!erased.isEmpty()) {
        accountPassword()->forget(erased);
        // Its file is removed once its store has closed it.
        if (old)
            connect(old, &QObject::destroyed, this, [this, erased] { accountFactory().erase(erased); });
        else
            accountFactory().erase(erased);
    }
    if (old)
        old->deleteLater();
}

Contacts *AppContainer::contacts()
{
    return account()->contacts();
}

PreferencesStore &AppContainer::prefs() const
{
    // Holders built over the store call this first; when it throws, their pointers stay null and a
    // later call tries again.
    if (!m_prefs)
        throw std::logic_error("the preferences store must be supplied at start-up");
    return *m_prefs;
}

SessionNotifier *AppContainer::session()
{
    if (!m_session) {
        m_session = new SessionNotifier(prefs(), this);
        // Sign-out ends the account, and so does signing in to another one:
        // the next one starts with nothing of it.
        // Signing out of an account on a server also forgets its password
        // and removes its messages from this device.
        connect(m_session, &SessionNotifier::stateChanged, this,
                [this, wasIn = m_session->loggedIn(), wasAccount = m_session->state().account]() mutable {
                    const bool in = m_session->loggedIn();
                    if (wasIn && !in)
                        dropAccount(wasAccount);
                    else if (m_account && (m_session->state().account != m_accountOf ||
                                           m_account->connection() == Backend::Connection::Refused))
                        dropAccount(); // a refused one is made anew by its next sign-in
                    wasIn = in;
                    wasAccount = m_session->state().account;
                });
    }
    return m_session;
}

ThemeModeNotifier *AppContainer::themeMode()
{
    if (!m_themeMode)
        m_themeMode = new ThemeModeNotifier(prefs(), this);
    return m_themeMode;
}

TextScaleNotifier *AppContainer::textScale()
{
    if (!m_textScale)
        m_textScale = new TextScaleNotifier(prefs(), this);
    return m_textScale;
}

LanguageNotifier *AppContainer::language()
{
    if (!m_language)
        m_language = new LanguageNotifier(prefs(), m_systemLanguage, this);
    return m_language;
}

Translations *AppContainer::translations()
{
    if (!m_translations)
        m_translations = new Translations(*language(), this);
    return m_translations;
}

Router *AppContainer::router()
{
    if (!m_router)
        m_router = new Router(this);
    return m_router;
}

AppTheme *AppContainer::theme()
{
    // Brings the theme mode holder into being too, if nobody has asked for it yet.
    if (!m_theme)
        m_theme = new AppTheme(*themeMode(), this);
    return m_theme;
}

NoticeHost *AppContainer::notices()
{
    if (!m_notices)
        m_notices = new NoticeHost(m_scheduler, this);
    return m_notices;
}

TypingChats *AppContainer::typingChats()
{
    return account()->typing();
}

ChatsNotifier *AppContainer::chats()
{
    return account()->chats();
}

MessagesNotifier *AppContainer::messages(const QString &chatId)
{
    // Asks account() on each call and keeps nothing here, so after a sign-out the holder comes
    // from the new account.
    return account()->messages(chatId);
}

WalletNotifier *AppContainer::wallet()
{
    if (!m_wallet)
        m_wallet = new WalletNotifier(prefs(), m_clock, this);
    return m_wallet;
}

MeProvider *AppContainer::me()
{
    // Creates the session holder when needed, and with it the watch for sign-out.
    if (!m_me)
        m_me = new MeProvider(*session(), this);
    return m_me;
}
