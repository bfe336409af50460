#!/usr/bin/env bash
# Scale: the C++ work of one search keystroke and one new last message at
# 10 000 chats, and of one send, status change and edit in a 100 000-message
# conversation (median and worst beside each budget); then frame times while
# scrolling the 10 000-chat list against 100 chats and the 100 000-message
# conversation against 100 messages, on real windows under Xvfb with Mesa.
# Usage: bench/scale.sh   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_chat_list bench_messages bench_chat_list_ui bench_chat_screen >/dev/null
export QT_QUICK_CONTROLS_STYLE=Material
echo "== chat list model, 10 000 chats"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_chat_list"
echo
echo "== conversation model, 100 000 messages"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_messages"
echo
echo "== chat list on screen (Xvfb)"
QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bench/bench_chat_list_ui"
echo
echo "== conversation on screen (Xvfb)"
QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bench/bench_chat_screen" 3
