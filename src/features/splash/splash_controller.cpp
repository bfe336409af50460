#include "features/splash/splash_controller.h"

#include "core/router/router.h"
#include "core/services/app_services.h"
#include "platform/scheduler.h"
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
    begin(AppServices::of(this));
}

void SplashController::begin(AppServices &services)
{
    m_services = &services;
    // Not cancelled when the screen goes: the guard makes the late firing harmless.
    services.scheduler().schedule(delayMs, [self = QPointer<SplashController>(this)] {
        if (self)
            self->go();
    });
}

void SplashController::go()
{
    if (!m_attached || !m_services)
        return;
    m_attached = false;
    SessionNotifier *session = m_services->session();
    m_services->router()->go(target(session->loggedIn(), session->onboardingSeen()));
}
