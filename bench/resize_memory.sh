#!/usr/bin/env bash
# Resident memory while resizing across 900 px and switching chats: ten
# rounds of Ctrl+1…9 and Esc with the width toggled 860 ↔ 1200 every 0.3 s,
# on the real app under Xvfb with Mesa; prints the curve and the growth of
# the last round over the first (budget: 30 MiB), and fails unless every
# Ctrl+1…9 opened its chat and every Esc closed it.
# Usage: bench/resize_memory.sh [rounds]   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_resize_memory >/dev/null
HOME=$(mktemp -d) QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl \
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_resize_memory" "${1:-10}"
