#include "features/splash/splash_controller.h"

#include "core/router/router.h"
#include "platform/scheduler.h"
#include "state/app_container.h"
#include "state/session_notifier.h"

#include <QPointer>

SplashController::SplashController(QObject *parent) : QObject(parent) {}

QString SplashController::target(bool loggedIn, bool onboardingSeen)
{
    if (loggedIn)
        return QStringLiteral("/chats");
    if (onboardingSeen)
        return QStringLiteral("/auth/phone");
    return QStringLiteral("/onboarding");
}

void SplashController::componentComplete()
{
    if (AppContainer *c = AppContainer::current())
        begin(*c);
}

void SplashController::begin(AppContainer &container)
{
    m_container = &container;
    // Not cancelled when the screen goes: the guard makes the late firing harmless.
    container.scheduler().schedule(delayMs, [self = QPointer<SplashController>(this)] {
        if (self)
            self->_go();
    });
}

void SplashController::_go()
{
    if (!m_attached || !m_container)
        return;
    m_attached = false;
    SessionNotifier *session = m_container->session();
    m_container->router()->go(target(session->loggedIn(), session->onboardingSeen()));
}
