#pragma once

#include <QString>

// An address on a chat server, "name@server": what the user types to start a
// chat and what the server names people by. One rule for both, so nobody is
// reached under a spelling the other side would not give.
namespace ChatAddress {

// Longer than any address a person would type; a server's limit is far above it.
constexpr int maxLength = 256;

// The address in lower case, without the spaces around it; empty when `text`
// is not one: no name or no server, a second "@", a space or a character an
// address cannot hold inside it, a resource ("/phone") or an empty part of
// the server's name.
QString normalized(const QString &text);

} // namespace ChatAddress
