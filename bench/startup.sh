#!/usr/bin/env bash
# Start-up of the app beside a bare Qt Quick Material window, under Xvfb on
# Mesa OpenGL: RUNS (default 7) interleaved runs of each, every one in a fresh
# home folder; prints the medians of the first frame and of resident memory
# 5 s later with their ratios (budget 1.2x), for a new user's and a signed-in
# start, and the signed-in hand-over from the splash's timer to the first
# frame with the chat list (budget 50 ms). Builds a release tree in build-release.
# Usage: bench/startup.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$root/build-release" -j2 --target bench_startup >/dev/null
export QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build-release/bench/bench_startup" "${1:-7}"
