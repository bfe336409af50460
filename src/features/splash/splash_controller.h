#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AccountPassword;

// Decides where a run continues: 1500 ms after the splash screen is created
// it replaces the stack with the chat list, the phone screen or onboarding,
// by the session flags. The timer outlives the screen on purpose; a firing
// after the screen is gone does nothing. Meanwhile it gets the next screen
// ready: its QML is compiled in the background, and the chat list is even
// loaded, made and drawn out of sight (the router's preload), so the first
// frame after the splash already shows it filled. An account on a chat
// server goes on to its chat list only once its password has been read from
// the secret service; without one, to its sign-in screen.
class SplashController : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    static constexpr int delayMs = 1500;

    explicit SplashController(QObject *parent = nullptr);

    // Where a run goes on from the splash, by the session flags.
    static QString target(bool loggedIn, bool onboardingSeen);

    // Starts the timer on the scheduler of `services`.
    void bind(AppServices &services) override;
    // The screen left the page stack: a later firing does nothing.
    Q_INVOKABLE void detach() { m_attached = false; }
    // Gets the likely next screen ready, once; called once the splash has
    // been drawn, so that its first frame waits for none of it.
    Q_INVOKABLE void prepare();

private:
    void _go();
    bool accountSignedIn() const;
    void watchPassword();

    AppServices *m_services = nullptr;
    QPointer<AccountPassword> m_password;
    bool m_waiting = false;        // the timer fired while the password was being read
    bool m_prepareWaiting = false; // so did prepare()
    // The next screen's type, compiled while the splash shows; the engine
    // keeps compiled types, so the page stack finds it ready.
    std::unique_ptr<QQmlComponent> m_next;
    bool m_attached = true;
    bool m_prepared = false;
    QString m_nextGuess;
};
