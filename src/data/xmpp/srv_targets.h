#pragma once

#include <QList>
#include <QString>
#include <functional>

// Where a chat server's domain says to connect: its `_xmpp-client._tcp`
// service records, in the order to try them.
namespace SrvTargets {

constexpr quint16 defaultPort = 5222;

struct Record
{
    QString target;
    quint16 port = 0;
    quint16 priority = 0;
    quint16 weight = 0;
};

struct HostPort
{
    QString host;
    quint16 port = 0;
    bool operator==(const HostPort &) const = default;
};

// Lowest priority first; within one priority, drawn at random by weight as
// the service-record rules (RFC 2782) say. `random(n)` answers a number in
// [0, n). No records: the domain itself on
// the standard port. A lone record whose target is "." says the domain
// offers no chat service: nothing to try.
QList<HostPort> order(const QList<Record> &records, const QString &domain,
                      const std::function<quint32(quint32)> &random);

} // namespace SrvTargets
