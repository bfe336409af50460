#!/usr/bin/env bash
# The local message store at scale: start (open + chat list) with 100 000
# messages in 1 000 chats against 100 in 10, the newest page of a
# 100 000-message chat against a 100-message one, and one received message
# stored (median beside its budget).
# Usage: bench/store.sh   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_store bench_store_session >/dev/null
echo "== message store (SQLite)"
"$build/bench/bench_store"
echo "== the account session over it (chat list, conversation, a received message)"
"$build/bench/bench_store_session"
