/*
 * Turns the state of the theme, profile and account into what the drawer shows, and its taps into
 * navigation, notices or a mode change. bind() stores the services and forwards their change
 * signals, so QML reads the getters again; the getters compute their result on each read and cache
 * nothing. The entries come from one static table, which entries() translates for display and
 * activate() searches by key.
 */
#include "features/chats/drawer_actions.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/product/product.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "core/theme/app_theme.h"
#include "core/utils/fmt.h"
#include "state/account_session.h"
#include "state/me_provider.h"
#include "state/theme_mode_notifier.h"

DrawerActions::DrawerActions(QObject *parent) : QObject(parent) {}

void DrawerActions::bind(AppServices &services)
{
    // These are QPointers, which turn null when their object is destroyed; the methods below
    // therefore test them before use.
    m_theme = services.theme();
    m_mode = services.themeMode();
    m_notices = services.notices();
    m_router = services.router();
    m_me = services.me();
    m_account = services.account();
    // Both signals are needed: the icon and name depend on the appearance in effect, the tooltip
    // on the chosen mode. A switch from System to an explicit mode can change the tooltip while
    // dark() stays the same.
    connect(m_theme, &AppTheme::darkChanged, this, &DrawerActions::appearanceChanged);
    connect(m_mode, &ThemeModeNotifier::stateChanged, this, &DrawerActions::appearanceChanged);
    connect(m_me, &MeProvider::stateChanged, this, &DrawerActions::phoneChanged);
    connect(services.translations(), &Translations::changed, this, [this] {
        emit appearanceChanged();
        emit textsChanged();
    });
}

QString DrawerActions::phoneText() const
{
    // An account on a server is known by its address.
    if (m_account && m_account->onServer())
        return m_account->address();
    return m_me ? Fmt::phone(m_me->phone()) : QString();
}

// An entry with an empty route must have a soonLabel, because activate() then passes it to tr();
// entries with a route can leave it null. The keys must be unique, since the first match wins.
const QList<DrawerActions::Entry> &DrawerActions::entryList()
{
    // The labels are the texts as written; they are translated when shown.
    static const QList<Entry> list = {
        {"newGroup", "group_add", QT_TR_NOOP("Yangi guruh"), {}, QT_TR_NOOP("Yangi guruh")},
        {"contacts", "person", QT_TR_NOOP("Kontaktlar"), {}, QT_TR_NOOP("Kontaktlar")},
        {"calls", "call", QT_TR_NOOP("Qo'ng'iroqlar"), {}, QT_TR_NOOP("Qo'ng'iroqlar")},
        {"saved", "bookmark", QT_TR_NOOP("Saqlangan xabarlar"), "/chat/c0", nullptr},
        {"wallet", "account_balance_wallet", QT_TR_NOOP("Hamyon"), "/wallet", nullptr},
        {"settings", "settings", QT_TR_NOOP("Sozlamalar"), "/settings", nullptr},
        {"invite", "person_add", QT_TR_NOOP("Do'stni taklif qilish"), {}, QT_TR_NOOP("Taklif havolasi"), true},
    };
    return list;
}

QString DrawerActions::footerText()
{
    // The three-argument arg() fills all places in one pass, so a percent sign inside a value is
    // not taken for a placeholder.
    return QStringLiteral("%1 v%2 • %3").arg(Product::name(), Product::version(), Product::siteAddress());
}

bool DrawerActions::dark() const
{
    return m_theme && m_theme->dark();
}

QString DrawerActions::appearanceIcon() const
{
    // The icon stands for the mode a press leads to, not the current one.
    return dark() ? QStringLiteral("light_mode") : QStringLiteral("dark_mode");
}

QString DrawerActions::appearanceTooltip() const
{
    return m_mode && m_mode->mode() == ThemeModeNotifier::System ? tr("Tungi rejim") : QString();
}

QString DrawerActions::appearanceName() const
{
    return dark() ? tr("Kunduzgi rejim") : tr("Tungi rejim");
}

QVariantList DrawerActions::entries() const
{
    QVariantList out;
    // Translating here rather than in the static table lets a language change take effect:
    // textsChanged makes QML read this list again.
    for (const Entry &e : entryList()) {
        out.append(QVariantMap{{QStringLiteral("key"), e.key},
                               {QStringLiteral("icon"), e.icon},
                               {QStringLiteral("label"), tr(e.label)},
                               {QStringLiteral("dividerBefore"), e.dividerBefore}});
    }
    return out;
}

void DrawerActions::toggleAppearance()
{
    // The choice starts from the appearance in effect, not the stored mode: under System with a
    // dark appearance, this sets Light and the app stops following the system.
    if (m_mode)
        m_mode->set(dark() ? ThemeModeNotifier::Light : ThemeModeNotifier::Dark);
}

void DrawerActions::activate(const QString &key)
{
    for (const Entry &e : entryList()) {
        if (e.key != key)
            continue;
        // A route takes precedence over the notice. An unknown key matches no entry and the call
        // ends without effect.
        if (!e.route.isEmpty()) {
            // The saved messages of an account on a server are its own address's chat.
            const bool ownChat = e.key == QLatin1String("saved") && m_account && m_account->onServer();
            if (m_router)
                m_router->open(ownChat ? QStringLiteral("/chat/") + m_account->savedChatId() : e.route,
                               std::optional<QString>());
        } else if (m_notices) {
            m_notices->soon(tr(e.soonLabel));
        }
        return;
    }
}
