#pragma once
// CPU time of this process, whole and by thread, and of another process:
// utime + stime from /proc (clock ticks, 10 ms on this machine, so a figure
// is only as fine as that; the process's total also comes from getrusage,
// which is exact to the microsecond).

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <sys/resource.h>
#include <unistd.h>

namespace ThreadCpu {

inline double processMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The name and utime + stime (ms) of one /proc/.../stat file; the name sits
// in parentheses and may hold spaces, so the fields are counted after it.
inline std::pair<QString, double> readStat(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = f.readAll();
    const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // After the name: state is field 3 of stat(5), utime 14 and stime 15.
    if (fields.size() < 13)
        return {};
    const double tick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
    return {QString::fromUtf8(line.mid(open + 1, close - open - 1)),
            (fields.at(11).toDouble() + fields.at(12).toDouble()) * tick};
}

inline double ofProcess(qint64 pid)
{
    return pid > 0 ? readStat(QStringLiteral("/proc/%1/stat").arg(pid)).second : 0;
}

// Every thread of this process by name ("main" for the one that runs
// main(), the UI thread); threads of one name are summed.
inline QHash<QString, double> byThread()
{
    QHash<QString, double> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString self = QString::number(::getpid());
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto [name, ms] = readStat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!name.isEmpty())
            out[tid == self ? QStringLiteral("main") : name] += ms;
    }
    return out;
}

} // namespace ThreadCpu
