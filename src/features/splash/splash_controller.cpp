#include "features/splash/splash_controller.h"

#include "core/router/router.h"
#include "core/services/app_services.h"
#include "platform/preferences_store.h"
#include "platform/scheduler.h"
#include "state/pref_keys.h"
#include "state/session_notifier.h"

#include <QPointer>
#include <QQmlEngine>

SplashController::SplashController(QObject *parent) : QObject(parent) {}

QString SplashController::target(bool loggedIn, bool onboardingSeen)
{
    if (loggedIn)
        return QStringLiteral("/chats");
    if (onboardingSeen)
        return QStringLiteral("/auth/phone");
    return QStringLiteral("/onboarding");
}

void SplashController::bind(AppServices &services)
{
    m_services = &services;
    // Not cancelled when the screen goes: the guard makes the late firing harmless.
    services.scheduler().schedule(delayMs, [self = QPointer<SplashController>(this)] {
        if (self)
            self->_go();
    });
    // A guess from the stored flags: the session itself is read when the timer fires.
    const PreferencesStore &prefs = services.prefs();
    m_nextGuess = target(prefs.getBool(PrefKeys::loggedIn).value_or(false),
                         prefs.getBool(PrefKeys::onboardingSeen).value_or(false));
}

void SplashController::prepare()
{
    // Once the run has gone on (a splash drawn late), there is nothing to get ready.
    if (!m_services || !m_attached || m_nextGuess.isEmpty() || std::exchange(m_prepared, true))
        return;
    // The chat list is made, filled and drawn out of sight while the splash
    // shows, so that the first frame after the splash has nothing to build.
    if (m_nextGuess == QLatin1String("/chats")) {
        m_services->chats();
        m_services->typingChats();
        m_services->router()->preload(m_nextGuess);
        return;
    }
    if (QQmlEngine *engine = qmlEngine(this))
        m_next = std::make_unique<QQmlComponent>(engine, Router::screenUrlOf(m_nextGuess), QQmlComponent::Asynchronous);
}

void SplashController::_go()
{
    if (!m_attached || !m_services)
        return;
    m_attached = false;
    SessionNotifier *session = m_services->session();
    m_services->router()->go(target(session->loggedIn(), session->onboardingSeen()));
}
