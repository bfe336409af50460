#pragma once

#include "core/services/services_bound.h"
#include "platform/scheduler.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class NoticeHost;

// The code screen's "send again" countdown: 60 seconds on the scheduler,
// then the resend button. Ends with its screen.
class ResendCountdown : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int left READ left NOTIFY leftChanged)
    Q_PROPERTY(QString text READ text NOTIFY leftChanged)
    Q_PROPERTY(bool canResend READ canResend NOTIFY leftChanged)

public:
    static constexpr int seconds = 60;

    // QML: takes the scheduler of the engine that creates it, and starts then.
    explicit ResendCountdown(QObject *parent = nullptr);
    // Counts on `scheduler` alone; a resend then announces nothing.
    ResendCountdown(Scheduler &scheduler, QObject *parent = nullptr);
    void bind(AppServices &services) override;
    ~ResendCountdown() override;

    // "Qayta yuborish: 1:00" for a full minute, "Qayta yuborish: 0:09" below it.
    static QString textFor(int left);

    int left() const { return m_left; }
    QString text() const { return textFor(m_left); }
    bool canResend() const { return m_left == 0; }

    // (Re)starts from 60.
    Q_INVOKABLE void start();
    // The resend button: starts again and says so.
    Q_INVOKABLE void resend();

signals:
    void leftChanged();

private:
    void tick();

    Scheduler *m_scheduler = nullptr;
    QPointer<NoticeHost> m_notices;
    Scheduler::TimerId m_timer = 0;
    int m_left = seconds;
};
