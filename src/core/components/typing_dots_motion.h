#pragma once

#include <QObject>

// Where each of the three typing dots stands during the 900 ms cycle: dot i
// runs 0.18 of a cycle behind its left neighbour, hops once during the first
// 40% of its own cycle and rests for the rest.
class TypingDotsMotion : public QObject
{
    Q_OBJECT

public:
    explicit TypingDotsMotion(QObject *parent = nullptr) : QObject(parent) {}
    static constexpr int cycleMs = 900;
    static constexpr double phaseStep = 0.18;
    static constexpr double liftFactor = 0.8;
    static constexpr double marginFactor = 0.22;

    // The dot's own position in its cycle, in [0, 1).
    static double phase(double v, int dot);
    // How high the dot stands, 0 (resting) to 1 (top of the hop).
    Q_INVOKABLE static double lift(double v, int dot);
    // The cubic Bézier timing curve through (0, 0), (0.58, 1) with ends (0, 0) and (1, 1).
    static double easeOut(double x);
};
