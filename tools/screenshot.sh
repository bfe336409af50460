#!/usr/bin/env bash
# Renders the app to a PNG from a real X window (Xvfb) with the scene graph
# on Mesa's OpenGL. Usage: tools/screenshot.sh OUT.png [--theme light|dark]
# [--pref key=value]... [--go PATH] [--push PATH[::EXTRA]] [--click NAME] ...
# (see tools/parlavo_shot.cpp for every step). Builds the tool if needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-shot}
if [[ ! -x "$build/tools/parlavo_shot" ]] || [[ "${SHOT_REBUILD:-1}" == 1 ]]; then
    mkdir -p "$build"
    # Several people may take screenshots at once: one build at a time.
    (
        flock 9
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
        cmake --build "$build" -j2 --target parlavo_shot >/dev/null
    ) 9>"$build/.build.lock"
fi
out="$1"; shift
mkdir -p "$(dirname "$out")"
export QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl LIBGL_ALWAYS_SOFTWARE=1
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tools/parlavo_shot" "$out" "$@"
