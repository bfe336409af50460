/*
 * Collects elapsed times in milliseconds, one per time() call, and recomputes the median, worst
 * and verdict from that list whenever they are asked for.
 */
#pragma once
// Median and worst of single timed runs, printed beside a budget.

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>

struct Spread
{
    QList<double> ms;

    void time(const std::function<void()> &work)
    {
        QElapsedTimer t;
        t.start();
        work();
        ms << double(t.nsecsElapsed()) / 1e6;
    }

    double median() const { return percentile(50); }
    // The nearest-rank percentile: `p` of the runs took at most this long.
    double percentile(double p) const
    {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.isEmpty())
            return 0;
        // Truncated to an index: with 4 runs, p = 50 gives 2, the upper of the middle two, and p =
        // 100 gives 4, which the clamp brings back to 3.
        const auto rank = qsizetype(p / 100.0 * double(sorted.size()));
        return sorted.at(std::clamp<qsizetype>(rank, 0, sorted.size() - 1));
    }
    double worst() const { return ms.isEmpty() ? 0 : *std::max_element(ms.cbegin(), ms.cend()); }

    QString report(double budget) const
    {
        // The median never exceeds the worst, so the worst is tested first: 8 and 12 against 10
        // reads "median met, worst missed".
        const QString verdict = worst() <= budget    ? QStringLiteral("met")
                                : median() <= budget ? QStringLiteral("median met, worst missed")
                                                     : QStringLiteral("MISSED");
        return QStringLiteral("median %1 ms, worst %2 ms over %3   budget %4 ms: %5")
            .arg(median(), 0, 'f', 3)
            .arg(worst(), 0, 'f', 3)
            .arg(ms.size())
            .arg(budget)
            .arg(verdict);
    }
};
