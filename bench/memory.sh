#!/usr/bin/env bash
# Resident memory over a session: ROUNDS rounds (default 20) of opening and
# closing each of the ten seed conversations and walking every settings
# screen, on the real app under Xvfb with Mesa; prints the curve and the
# growth of the last round over the first (budget: 5 MiB).
# Usage: bench/memory.sh [rounds]   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_memory >/dev/null
HOME=$(mktemp -d) QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl \
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_memory" "${1:-20}"
