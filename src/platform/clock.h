#pragma once

#include <QDateTime>

// Every "now" of the app goes through a Clock, so tests can fix and move time.
class Clock
{
public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual QDateTime now() const = 0;
    // Microseconds since the Unix epoch (message ids).
    virtual qint64 nowMicros() const = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 nowMicros() const override;
};
