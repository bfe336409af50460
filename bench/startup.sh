#!/usr/bin/env bash
# First paint of the app beside a bare Qt Quick Material window, under Xvfb on
# Mesa OpenGL. Builds a release tree in build-release.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-release" -j2 --target bench_startup >/dev/null
export QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build-release/bench/bench_startup"
