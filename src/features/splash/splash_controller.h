#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class AppServices;

// Decides where a run continues: 1500 ms after the splash screen is created
// it replaces the stack with the chat list, the phone screen or onboarding,
// by the session flags. The timer outlives the screen on purpose; a firing
// after the screen is gone does nothing.
class SplashController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    static constexpr int delayMs = 1500;

    explicit SplashController(QObject *parent = nullptr);

    // Where a run goes on from the splash, by the session flags.
    static QString target(bool loggedIn, bool onboardingSeen);

    // Starts the timer on the scheduler of `services` (done by QML on creation).
    void begin(AppServices &services);
    // The screen left the page stack: a later firing does nothing.
    Q_INVOKABLE void detach() { m_attached = false; }

    void classBegin() override {}
    // QML: the engine that creates it serves the session, router and scheduler.
    void componentComplete() override;

private:
    void go();

    AppServices *m_services = nullptr;
    bool m_attached = true;
};
