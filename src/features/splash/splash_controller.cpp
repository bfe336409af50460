#include "features/splash/splash_controller.h"

#include "core/router/router.h"
#include "core/services/app_services.h"
#include "platform/preferences_store.h"
#include "platform/scheduler.h"
#include "state/account_password.h"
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
    // An account's password is read from the secret service while the splash
    // shows; the demonstration's start touches nothing of it.
    if (m_nextGuess == QLatin1String("/chats") && !prefs.getString(PrefKeys::account).value_or(QString()).isEmpty())
        watchPassword();
}

void SplashController::watchPassword()
{
    if (m_password)
        return;
    m_password = m_services->accountPassword();
    connect(m_password, &AccountPassword::statusChanged, this, [this] {
        if (m_waiting)
            _go();
        if (m_prepareWaiting)
            prepare();
    });
}

bool SplashController::accountSignedIn() const
{
    const SessionState &s = m_services->session()->state();
    return s.loggedIn && s.onServer();
}

void SplashController::prepare()
{
    // Once the run has gone on (a splash drawn late), there is nothing to get ready.
    if (!m_services || !m_attached || m_nextGuess.isEmpty() || m_prepared)
        return;
    // An account's chat list connects as it is made: not before its password
    // is at hand. (Only an account's start watches the password, so the
    // demonstration's first frame still makes no session.)
    const AccountPassword::Status password = m_password ? m_password->status() : AccountPassword::Status::Ready;
    m_prepareWaiting = password == AccountPassword::Status::Loading;
    if (m_prepareWaiting)
        return;
    m_prepared = true;
    if (password != AccountPassword::Status::Ready)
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
    // An account goes on once its password has been read; without one, its
    // sign-in screen asks for it (above the phone screen, the way back to
    // the demonstration).
    if (accountSignedIn())
        watchPassword();
    const AccountPassword::Status password = m_password ? m_password->status() : AccountPassword::Status::None;
    m_waiting = accountSignedIn() && password == AccountPassword::Status::Loading;
    if (m_waiting)
        return;
    m_attached = false;
    SessionNotifier *session = m_services->session();
    if (accountSignedIn() && password != AccountPassword::Status::Ready) {
        m_services->router()->go(QStringLiteral("/auth/phone"));
        m_services->router()->push(QStringLiteral("/auth/account"), std::optional<QString>());
        return;
    }
    m_services->router()->go(target(session->loggedIn(), session->onboardingSeen()));
}
