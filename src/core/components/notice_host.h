#pragma once

#include "platform/scheduler.h"

#include <QObject>
#include <functional>

// The transient notice (snack bar) shown at the bottom of the window. One
// notice at a time: a new one replaces the current. It hides itself after
// its duration, or when its action is pressed.
class NoticeHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(int serial READ serial NOTIFY changed)
    // How much of the window's bottom the shown notice covers (0 when none),
    // reported by the snack bar so that floating buttons can rise above it.
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY insetChanged)

public:
    static constexpr int defaultDurationMs = 4000;

    explicit NoticeHost(Scheduler &scheduler, QObject *parent = nullptr);
    ~NoticeHost() override;

    static QString soonText(const QString &label);

    void show(const QString &text, const QString &actionLabel, std::function<void()> action,
              int durationMs = defaultDurationMs);
    Q_INVOKABLE void show(const QString &text) { show(text, {}, {}); }
    // "<label> — keyingi bosqichda"
    Q_INVOKABLE void soon(const QString &label);
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void dismiss();

    bool visible() const { return m_visible; }
    QString text() const { return m_text; }
    QString actionLabel() const { return m_actionLabel; }
    int serial() const { return m_serial; }
    qreal inset() const { return m_inset; }
    void setInset(qreal inset);

signals:
    void changed();
    void insetChanged();

private:
    Scheduler &m_scheduler;
    bool m_visible = false;
    QString m_text;
    QString m_actionLabel;
    std::function<void()> m_action;
    int m_serial = 0;
    qreal m_inset = 0;
    Scheduler::TimerId m_timer = 0;
};
