#!/usr/bin/env bash
# The longest accepted message pasted, sent and opened again on the real app
# under Xvfb with Mesa: the UI thread's longest block and the memory each step
# adds (budget: 100 ms and 20 MiB per step).
# Usage: bench/long_message.sh   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_long_message >/dev/null
HOME=$(mktemp -d) QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl \
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_long_message"
