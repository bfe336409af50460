#include "app/app_container.h"

#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "data/mock/mock_data.h"
#include "data/repositories/mock_chat_repository.h"
#include "platform/haptics.h"
#include "state/chats_notifier.h"
#include "state/me_provider.h"
#include "state/messages_notifier.h"
#include "state/session_notifier.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"
#include "state/typing_chats.h"
#include "state/wallet_notifier.h"

#include <stdexcept>

AppContainer::AppContainer(PreferencesStore *prefs, Clock &clock, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_clock(clock), m_scheduler(scheduler), m_haptics(std::make_unique<Haptics>())
{
}

AppContainer::~AppContainer()
{
    // Holders that use the repository go first; their pending answers and
    // timers are cancelled on the way.
    qDeleteAll(m_messages);
    m_messages.clear();
    delete m_chats;
    m_chats = nullptr;
    m_chatRepository.reset();
}

PreferencesStore &AppContainer::prefs() const
{
    if (!m_prefs)
        throw std::logic_error("prefsProvider is not implemented: the preferences store must be supplied at start-up");
    return *m_prefs;
}

SessionNotifier *AppContainer::session()
{
    if (!m_session)
        m_session = new SessionNotifier(prefs(), this);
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

MockData &AppContainer::mockData()
{
    if (!m_mockData)
        m_mockData = std::make_unique<MockData>(m_clock);
    return *m_mockData;
}

ChatRepository &AppContainer::chatRepository()
{
    if (!m_chatRepository)
        m_chatRepository = std::make_unique<MockChatRepository>(mockData(), m_clock, m_scheduler);
    return *m_chatRepository;
}

TypingChats *AppContainer::typingChats()
{
    if (!m_typingChats)
        m_typingChats = new TypingChats(this);
    return m_typingChats;
}

ChatsNotifier *AppContainer::chats()
{
    if (!m_chats) {
        m_chats = new ChatsNotifier(chatRepository(), m_clock, *typingChats(), this);
        emit chatsCreated(m_chats);
    }
    return m_chats;
}

MessagesNotifier *AppContainer::messages(const QString &chatId)
{
    MessagesNotifier *&holder = m_messages[chatId];
    if (!holder) {
        holder = new MessagesNotifier(chatId, {chatRepository(), *chats(), *typingChats(), m_clock, m_scheduler}, this);
    }
    return holder;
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
