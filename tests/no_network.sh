#!/usr/bin/env bash
# Runs a test binary under strace and fails if it opens an internet socket
# (AF_INET or AF_INET6) or connects to an internet address. Local sockets
# (AF_UNIX for the display and the session bus, AF_NETLINK) are fine.
#   tests/no_network.sh TEST_BINARY [ARGS...]
# Exits 77 (ctest: skipped) where tracing is not allowed.
set -uo pipefail

source "$(dirname "$0")/traceable.sh" no_network

log=$(mktemp)
trap 'rm -f "$log"' EXIT
strace -f -e trace=socket,connect -o "$log" "$@"
status=$?
if ((status != 0)); then
    echo "no_network: the test itself failed ($status)" >&2
    exit "$status"
fi
if grep -E 'AF_INET' "$log"; then
    echo "no_network: an internet socket was opened (above)" >&2
    exit 1
fi
echo "no_network: $(grep -c 'socket(' "$log") sockets, all local"
