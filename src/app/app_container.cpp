#include "app/app_container.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "data/backend/demo_backend.h"
#include "data/mock/mock_data.h"
#include "data/repositories/mock_chat_repository.h"
#include "data/store/memory_message_store.h"
#include "platform/haptics.h"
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
    // The account goes first; its pending answers and timers are cancelled on the way.
    delete m_account;
    m_account = nullptr;
}

namespace {
// The demonstration's seed and the repository that serves it, kept alive by the account.
struct DemoData
{
    MockData seed;
    MockChatRepository repo;
    DemoData(const Clock &clock, Scheduler &scheduler) : seed(clock), repo(seed, clock, scheduler) {}
};
} // namespace

AccountSession *AppContainer::account()
{
    if (!m_account) {
        auto data = std::make_shared<DemoData>(m_clock, m_scheduler);
        auto backend = std::make_unique<DemoBackend>(data->repo, data->seed.users(), m_clock, m_scheduler);
        // The demonstration keeps nothing between runs: every start shows the seed again.
        m_account = new AccountSession(std::move(backend), std::make_unique<MemoryMessageStore>(), data, m_clock, this);
        emit chatsChanged(m_account->chats());
    }
    return m_account;
}

void AppContainer::dropAccount()
{
    if (!m_account)
        return;
    // Stopped now, deleted once whatever is on the stack let go of it; its
    // holders' watchers see them vanish.
    AccountSession *old = std::exchange(m_account, nullptr);
    emit chatsChanged(nullptr);
    old->backend().stop();
    old->deleteLater();
}

Contacts *AppContainer::contacts()
{
    return account()->contacts();
}

PreferencesStore &AppContainer::prefs() const
{
    if (!m_prefs)
        throw std::logic_error("the preferences store must be supplied at start-up");
    return *m_prefs;
}

SessionNotifier *AppContainer::session()
{
    if (!m_session) {
        m_session = new SessionNotifier(prefs(), this);
        // Sign-out ends the account: the next one starts with nothing of it.
        connect(m_session, &SessionNotifier::stateChanged, this, [this, wasIn = m_session->loggedIn()]() mutable {
            const bool in = m_session->loggedIn();
            if (wasIn && !in)
                dropAccount();
            wasIn = in;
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
    if (!m_me)
        m_me = new MeProvider(*session(), this);
    return m_me;
}
