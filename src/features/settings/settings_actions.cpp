#include "features/settings/settings_actions.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/product/product.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "core/utils/bidi_isolate.h"
#include "core/utils/fmt.h"
#include "features/chat/chat_screen_actions.h"
#include "features/profile/user_profile.h"
#include "features/settings/sub_settings.h"
#include "state/language_notifier.h"
#include "state/me_provider.h"
#include "state/session_notifier.h"

#include <QClipboard>
#include <QGuiApplication>

SettingsActions::SettingsActions(QObject *parent) : QObject(parent) {}

void SettingsActions::bind(AppServices &services)
{
    m_me = services.me();
    m_mode = services.themeMode();
    m_session = services.session();
    m_notices = services.notices();
    m_router = services.router();
    connect(m_me, &MeProvider::stateChanged, this, &SettingsActions::meChanged);
    connect(m_session, &SessionNotifier::stateChanged, this, &SettingsActions::meChanged);
    connect(m_mode, &ThemeModeNotifier::stateChanged, this, &SettingsActions::themeModeChanged);
    m_language = services.language();
    connect(m_language, &LanguageNotifier::stateChanged, this, &SettingsActions::languageChanged);
    // Every text of the screen is another language's now.
    connect(services.translations(), &Translations::changed, this, [this] {
        emit meChanged();
        emit themeModeChanged();
        emit textsChanged();
    });
}

QString SettingsActions::usernameTextOf(const PvUser &user)
{
    // A stored "ali" reads "@ali"; with no username set the row shows the placeholder "@username".
    return u'@' + user.username.value_or(QStringLiteral("username"));
}

QString SettingsActions::bioTextOf(const PvUser &user)
{
    return user.bio.value_or(tr("Bio qo'shish"));
}

QString SettingsActions::themeModeNameOf(ThemeModeNotifier::Mode mode)
{
    switch (mode) {
    case ThemeModeNotifier::Light:
        return tr("Yorug'", "theme");
    case ThemeModeNotifier::Dark:
        return tr("Tungi", "theme");
    case ThemeModeNotifier::System:
        break;
    }
    return tr("Tizim", "theme: follow the desktop");
}

QList<SettingsActions::ThemeOption> SettingsActions::themeOptionList()
{
    return {
        {ThemeModeNotifier::System, tr("Tizim sozlamasiga ergashish")},
        {ThemeModeNotifier::Light, tr("Yorug' rejim")},
        {ThemeModeNotifier::Dark, tr("Tungi rejim")},
    };
}

QString SettingsActions::versionTextOf()
{
    //: %1 is the version number, %2 the build's.
    return tr("Versiya %1 (build %2)").arg(Product::version(), Product::build());
}

QString SettingsActions::footerText()
{
    return QStringLiteral("%1 v%2 • %3").arg(Product::name(), Product::version(), Product::siteAddress());
}

QString SettingsActions::languageName() const
{
    return SubSettings::languageName(m_language ? m_language->code() : LanguageNotifier::defaultCode());
}

QString SettingsActions::phoneText() const
{
    // A QPointer becomes null when its object is destroyed, so this check covers that case as well
    // as the time before bind.
    return m_me ? Fmt::phone(m_me->user().phone) : QString();
}

QString SettingsActions::addressText() const
{
    return m_me ? m_me->address() : QString();
}

QString SettingsActions::addressLabel()
{
    // The word a person's profile puts under their address.
    return UserProfile::addressLabel();
}

void SettingsActions::copyAddress()
{
    const QString address = addressText();
    if (address.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(address);
    if (m_notices)
        m_notices->show(ChatScreenActions::copiedText());
}

QString SettingsActions::usernameText() const
{
    return m_me ? usernameTextOf(m_me->user()) : QString();
}

QString SettingsActions::bioText() const
{
    return m_me ? bioTextOf(m_me->user()) : QString();
}

ThemeModeNotifier::Mode SettingsActions::themeMode() const
{
    return m_mode ? m_mode->mode() : ThemeModeNotifier::System;
}

QVariantList SettingsActions::themeOptions() const
{
    QVariantList out;
    // The mode is stored as a plain int so that the map carries an ordinary number; its order of
    // entries is that of the list above.
    for (const ThemeOption &o : themeOptionList())
        out.append(QVariantMap{{QStringLiteral("mode"), int(o.mode)}, {QStringLiteral("label"), o.label}});
    return out;
}

bool SettingsActions::chooseThemeMode(ThemeModeNotifier::Mode mode)
{
    // False covers two cases, no notifier and an unchanged mode; in neither is anything written.
    if (!m_mode || mode == m_mode->mode())
        return false;
    m_mode->set(mode);
    return true;
}

void SettingsActions::open(const QString &path)
{
    // push keeps the settings screen underneath, whereas signOut uses go to leave it behind.
    if (m_router)
        m_router->push(path, std::optional<QString>());
}

void SettingsActions::soon(const QString &label)
{
    if (m_notices)
        m_notices->soon(label);
}

QString SettingsActions::signOutFailedText()
{
    return tr("Hisobdan chiqib bo'lmadi: sozlamalar faylini yozib bo'lmadi, disk to'lgan bo'lishi mumkin");
}

QString SettingsActions::signOutQuestionOf(const QString &account)
{
    if (account.isEmpty())
        return tr("Hisobdan chiqmoqchimisiz?");
    return tr("%1 hisobidan chiqmoqchimisiz? Uning shu kompyuterdagi xabarlari o'chiriladi, serverdagilari qoladi.")
        .arg(BidiIsolate::wrap(account));
}

QString SettingsActions::signOutQuestion() const
{
    return signOutQuestionOf(m_session ? m_session->state().account : QString());
}

void SettingsActions::signOut()
{
    signOutWith(m_session, m_notices, m_router);
}

void SettingsActions::signOutWith(SessionNotifier *session, NoticeHost *notices, Router *router)
{
    if (session && !session->logout()) {
        if (notices)
            notices->show(signOutFailedText());
        return;
    }
    if (router)
        router->go(QStringLiteral("/auth/phone"));
}
