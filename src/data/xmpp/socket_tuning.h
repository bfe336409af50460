#pragma once

#include <QtGlobal>

// What this client sets on, and reads from, the socket the protocol library
// opens: kept apart because the kernel's TCP header clashes with the C
// library's.
namespace SocketTuning {

// Keep-alive probes go out only after this long without traffic, then a few
// more apart before the connection counts as dead.
constexpr int keepAliveIdleSeconds = 270;
constexpr int keepAliveIntervalSeconds = 45;
constexpr int keepAliveProbes = 4;

// No Nagle delay (the library asks for an acknowledgement after every
// stanza, and each one would wait), and keep-alive probes that are rare.
void tune(int fd);
// Bytes taken from the socket so far: everything the connection received,
// less what still waits in the kernel's buffer. Zero when it cannot tell. Two
// readings may be a little out of order: compare them as signed numbers.
quint64 bytesRead(int fd);

} // namespace SocketTuning
