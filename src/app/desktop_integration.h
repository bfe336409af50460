#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <memory>

class AppContainer;
class ChatAlerts;
class ChatsNotifier;
class DbusNotificationSink;
class PortalColorScheme;
class QWindow;

// The app as a citizen of the desktop session: follows the desktop's dark
// or light preference, notifies of messages that arrive while the user looks
// elsewhere (and shows their count in the window's title), and comes forward
// when asked (a second launch, a clicked notification).
class DesktopIntegration : public QObject
{
    Q_OBJECT

public:
    DesktopIntegration(QDBusConnection bus, AppContainer &container, QObject *parent = nullptr);
    ~DesktopIntegration() override;

    // Before the window is loaded: the desktop's appearance is in place for
    // the first frame.
    void followAppearance();
    void attach(QWindow *window);
    // Shows the window and asks for the focus.
    void raise();

private:
    void watchChats(ChatsNotifier *chats);

    QDBusConnection m_bus;
    AppContainer &m_container;
    QPointer<QWindow> m_window;
    std::unique_ptr<PortalColorScheme> m_portal;
    std::unique_ptr<DbusNotificationSink> m_sink;
    std::unique_ptr<ChatAlerts> m_alerts;
};
