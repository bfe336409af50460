#pragma once

#include <QString>
#include <optional>

// The rules of what the account sign-in screen takes: an address of the form
// name@server, a server host and a port.
namespace AccountAddress {

// Longest parts a server is bound to accept (name 64, domain 253).
constexpr int maxName = 64;
constexpr int maxDomain = 253;

// The address as the app keeps it: trimmed and lower-cased (servers treat
// "Ali@Server.uz" and "ali@server.uz" as one account).
QString normalized(const QString &typed);
// name@domain: a name without spaces or the characters the protocol
// forbids, a domain of dot-separated labels; no resource ("/phone").
bool isValid(const QString &address);
// The part before "@": the name the account starts with.
QString nameOf(const QString &address);
// Empty (the server named in the address), a host name or an IP address.
bool isValidHost(const QString &host);
// The port typed: 0 when empty (the standard one), nullopt when it is not a
// number from 1 to 65535.
std::optional<quint16> portOf(const QString &typed);

} // namespace AccountAddress
