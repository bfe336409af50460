#!/usr/bin/env bash
# The chat connection against a Prosody each bench starts on 127.0.0.1 and
# stops again: a message's round trip (send, the other account answers with
# a receipt) through the app's backend beside two bare libstrophe clients,
# and a catch-up of 10 000 archived messages (the app's CPU time beside the
# wall time it takes), each figure beside its budget.
# Usage: bench/xmpp.sh   (release build in build-release; needs prosody and openssl)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_xmpp_round_trip bench_xmpp_catch_up >/dev/null
echo "== round trip"
"$build/bench/bench_xmpp_round_trip"
echo "== catch-up"
"$build/bench/bench_xmpp_catch_up"
