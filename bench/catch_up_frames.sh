#!/usr/bin/env bash
# The chat list's frame times while an account catches up on 10 000 archived
# messages from a Prosody the bench starts on 127.0.0.1, beside the same
# scrolling before and after the catch-up, on the real window under Xvfb
# with Mesa OpenGL (budget: median and p90 within 1.2x of those without).
# Usage: bench/catch_up_frames.sh   (release build in build-release; needs prosody and openssl)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_catch_up_frames xmpp_bare_clients >/dev/null
HOME=$(mktemp -d) QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_catch_up_frames"
