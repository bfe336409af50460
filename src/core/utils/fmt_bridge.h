#pragma once

#include <QDateTime>
#include <QObject>

class Clock;

// Fmt for QML, reading "now" from the app's clock.
class FmtBridge : public QObject
{
    Q_OBJECT

public:
    explicit FmtBridge(const Clock &clock, QObject *parent = nullptr) : QObject(parent), m_clock(clock) {}

    Q_INVOKABLE QString hm(const QDateTime &t) const;
    Q_INVOKABLE QString chatListTime(const QDateTime &t) const;
    Q_INVOKABLE QString dateChip(const QDateTime &t) const;
    // An invalid or undefined time reads as "never seen".
    Q_INVOKABLE QString lastSeen(const QDateTime &t) const;
    Q_INVOKABLE QString phone(const QString &s) const;

private:
    const Clock &m_clock;
};
