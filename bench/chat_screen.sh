#!/usr/bin/env bash
# The conversation screen at 100 000 messages against 100 (open time and
# scroll frame times), on a real X window under Xvfb with Mesa.
# Usage: bench/chat_screen.sh [rounds | top]   (build dir: BUILD_DIR, default build)
# "top": the long conversation scrolled to its first message instead.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" --target bench_chat_screen >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb QT_QUICK_CONTROLS_STYLE=Material \
    "$(find "$build" -name bench_chat_screen -type f -perm -u+x | head -1)" "${1:-5}"
