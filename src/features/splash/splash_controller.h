#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppServices;

// Decides where a run continues: 1500 ms after the splash screen is created
// it replaces the stack with the chat list, the phone screen or onboarding,
// by the session flags. The timer outlives the screen on purpose; a firing
// after the screen is gone does nothing. Meanwhile it gets the next screen
// ready: its QML is compiled in the background, and the chat list is even
// loaded, made and drawn out of sight (the router's preload), so the first
// frame after the splash already shows it filled.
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
    // Gets the likely next screen ready, once; called once the splash has
    // been drawn, so that its first frame waits for none of it.
    Q_INVOKABLE void prepare();

    void classBegin() override {}
    // QML: the engine that creates it serves the session, router and scheduler.
    void componentComplete() override;

private:
    void _go();

    AppServices *m_services = nullptr;
    // The next screen's type, compiled while the splash shows; the engine
    // keeps compiled types, so the page stack finds it ready.
    std::unique_ptr<QQmlComponent> m_next;
    bool m_attached = true;
    bool m_prepared = false;
    QString m_nextGuess;
};
