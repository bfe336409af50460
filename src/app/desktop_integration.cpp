/*
 * Ties the window to the desktop session through two independent paths: the portal's colour scheme
 * feeds the theme, and each chatsChanged rebuilds the alerts that drive notifications, title and
 * attention. The window and the alerts may arrive in either order, so attach() and watchChats()
 * both sync the active state and title once the two exist.
 */
#include "app/desktop_integration.h"

#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "core/services/chat_alerts.h"
#include "core/theme/app_theme.h"
#include "platform/desktop_notifications.h"
#include "platform/portal_color_scheme.h"
#include "state/chats_notifier.h"

#include <QWindow>

DesktopIntegration::DesktopIntegration(QDBusConnection bus, AppContainer &container, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_container(container)
{
    connect(&m_container, &AppContainer::chatsChanged, this, &DesktopIntegration::watchChats);
}

// Defaulted here because the unique_ptr members need complete types, which the header only
// forward-declares.
DesktopIntegration::~DesktopIntegration() = default;

void DesktopIntegration::followAppearance()
{
    m_portal = std::make_unique<PortalColorScheme>(m_bus);
    if (const std::optional<bool> dark = m_portal->start())
        m_container.theme()->setSystemDarkAtStart(*dark);
    connect(m_portal.get(), &PortalColorScheme::changed, this, [this](std::optional<bool> dark) {
        // With no preference from the portal, the platform's own setting decides.
        m_container.theme()->setSystemDark(dark.value_or(AppTheme::platformIsDark()));
    });
}

void DesktopIntegration::attach(QWindow *window)
{
    m_window = window;
    if (!window)
        return;
    if (m_alerts) {
        m_alerts->setWindowActive(window->isActive());
        window->setTitle(m_alerts->windowTitle());
    }
    // Both pointers are checked at each call, since this connection outlasts any one account's
    // alerts.
    connect(window, &QWindow::activeChanged, this, [this] {
        if (m_alerts && m_window)
            m_alerts->setWindowActive(m_window->isActive());
    });
}

void DesktopIntegration::raise()
{
    if (!m_window)
        return;
    // Only a minimized or hidden window is restored, so a maximized one keeps its size.
    if (m_window->visibility() == QWindow::Minimized || !m_window->isVisible())
        m_window->showNormal();
    m_window->raise();
    m_window->requestActivate();
}

void DesktopIntegration::watchChats(ChatsNotifier *chats)
{
    // Alerts follow one account's chats; they go with the account.
    m_alerts.reset();
    if (!chats) {
        if (m_window)
            m_window->setTitle(ChatAlerts::windowTitleFor(0));
        return;
    }
    // Made once and reused across accounts; declared before m_alerts, so it is destroyed after
    // them.
    if (!m_sink)
        m_sink = std::make_unique<DbusNotificationSink>(m_bus, AppBootstrap::appId());
    m_alerts = std::make_unique<ChatAlerts>(*chats, *m_container.router(), m_container.prefs(), *m_sink,
                                            m_container.clock(), m_container.scheduler());
    connect(m_alerts.get(), &ChatAlerts::attentionWanted, this, [this] {
        if (m_window)
            m_window->alert(0);
    });
    connect(m_alerts.get(), &ChatAlerts::raiseWanted, this, &DesktopIntegration::raise);
    connect(m_alerts.get(), &ChatAlerts::windowTitleChanged, this, [this] {
        if (m_window)
            m_window->setTitle(m_alerts->windowTitle());
    });
    if (m_window) {
        m_alerts->setWindowActive(m_window->isActive());
        m_window->setTitle(m_alerts->windowTitle());
    }
}
