/*
 * Turns a domain's service records into the list of hosts to try. Records are grouped by priority,
 * and each group is emptied by repeated weighted draws, so every usable record appears once.
 */
#include "data/xmpp/srv_targets.h"

#include <QMap>
#include <algorithm>

namespace SrvTargets {

QList<HostPort> order(const QList<Record> &records, const QString &domain,
                      const std::function<quint32(quint32)> &random)
{
    if (records.isEmpty())
        return {{domain, defaultPort}};
    if (records.size() == 1 &&
        (records.constFirst().target == QLatin1String(".") || records.constFirst().target.isEmpty()))
        return {};
    // QMap walks its keys in ascending order, which puts the lowest priority first. If no record
    // is usable the result is empty, without falling back to the domain.
    QMap<quint16, QList<Record>> byPriority;
    for (const Record &r : records) {
        if (r.target != QLatin1String(".") && !r.target.isEmpty() && r.port != 0)
            byPriority[r.priority].append(r);
    }
    QList<HostPort> out;
    for (QList<Record> &group : byPriority) {
        // Weight 0 first, so that only a draw of 0 picks one of them.
        std::stable_sort(group.begin(), group.end(),
                         [](const Record &a, const Record &b) { return a.weight == 0 && b.weight != 0; });
        while (!group.isEmpty()) {
            quint32 total = 0;
            for (const Record &r : std::as_const(group))
                total += r.weight;
            // With weights 0, 10 and 30 the draw runs from 0 to 40: 0 takes the first, 1 to 10 the
            // second, 11 to 40 the third.
            const quint32 draw = random(total + 1);
            qsizetype pick = 0;
            for (quint32 sum = 0; pick < group.size(); ++pick) {
                sum += group.at(pick).weight;
                if (sum >= draw)
                    break;
            }
            pick = qMin(pick, group.size() - 1); // a draw out of range takes the last
            QString host = group.at(pick).target;
            if (host.endsWith(QLatin1Char('.')))
                host.chop(1);
            out.append({host, group.at(pick).port});
            group.removeAt(pick);
        }
    }
    return out;
}

} // namespace SrvTargets
