#include "core/components/typing_dots_motion.h"

#include <algorithm>
#include <cmath>

double TypingDotsMotion::phase(double v, int dot)
{
    const double t = std::fmod(v - phaseStep * dot, 1.0);
    return t < 0 ? t + 1.0 : t;
}

double TypingDotsMotion::easeOut(double x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // Control points P1 = (0, 0), P2 = (0.58, 1): find the curve parameter s
    // whose x is the input (x is monotonic in s), then read y at s.
    constexpr double x1 = 0.0, y1 = 0.0, x2 = 0.58, y2 = 1.0;
    const auto bezier = [](double s, double a, double b) {
        const double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    double lo = 0, hi = 1, s = x;
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        if (bezier(s, x1, x2) < x)
            lo = s;
        else
            hi = s;
    }
    return bezier((lo + hi) / 2, y1, y2);
}

double TypingDotsMotion::lift(double v, int dot)
{
    const double t = phase(v, dot);
    if (t >= 0.4)
        return 0;
    return std::clamp(easeOut(1 - 5 * std::abs(t - 0.2)), 0.0, 1.0);
}
