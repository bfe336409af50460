#!/usr/bin/env bash
# The contact requests page under a flood of 2 x 10 000 requests from new
# addresses, 100 a frame, on the real window under Xvfb with Mesa OpenGL:
# the UI thread's work per burst (budget 16 ms), frame times beside the page
# at rest (median within a 60 Hz frame) and the second flood's memory growth
# (budget 1 MiB).
# Usage: bench/contact_requests.sh   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_contact_requests >/dev/null
HOME=$(mktemp -d) QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl QT_QUICK_CONTROLS_STYLE=Material \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_contact_requests"
