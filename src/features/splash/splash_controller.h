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
// ready: its data starts loading and its QML is compiled in the background,
// so the first frame after the splash already shows it filled.
class SplashController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The run is likely to go on to the chat list (by the stored flags).
    Q_PROPERTY(bool chatListNext READ chatListNext NOTIFY chatListNextChanged)

public:
    static constexpr int delayMs = 1500;

    explicit SplashController(QObject *parent = nullptr);

    // Where a run goes on from the splash, by the session flags.
    static QString target(bool loggedIn, bool onboardingSeen);

    // Starts the timer on the scheduler of `services` (done by QML on creation).
    void begin(AppServices &services);
    // The screen left the page stack: a later firing does nothing.
    Q_INVOKABLE void detach() { m_attached = false; }
    // Gets the likely next screen ready (its data, its compiled QML); called
    // once the splash has been drawn, so that its first frame waits for none of it.
    Q_INVOKABLE void prepare();

    bool chatListNext() const { return m_chatListNext; }

    void classBegin() override {}
    // QML: the engine that creates it serves the session, router and scheduler.
    void componentComplete() override;

signals:
    void chatListNextChanged();

private:
    void _go();

    AppServices *m_services = nullptr;
    // The next screen's type, compiled while the splash shows; the engine
    // keeps compiled types, so the page stack finds it ready.
    std::unique_ptr<QQmlComponent> m_next;
    bool m_attached = true;
    bool m_chatListNext = false;
    QString m_nextGuess;
};
