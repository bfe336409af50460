#!/usr/bin/env bash
# Renders the app to a PNG from a real X window (Xvfb) with the scene graph
# on Mesa's OpenGL. Usage: tools/screenshot.sh OUT.png [--theme light|dark]
# [--pref key=value]... [--scale F] [--go PATH] [--push PATH[::EXTRA]]
# [--click NAME] ... (see tools/parlavo_shot.cpp for every step). --scale
# renders at a device pixel ratio of F (QT_SCALE_FACTOR), as on a HiDPI
# screen: the PNG is F times the window's size. Builds the tool if needed.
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
args=()
scale=1
while (($#)); do
    if [[ $1 == --scale && $# -ge 2 ]]; then
        scale=$2
        shift 2
    else
        args+=("$1")
        shift
    fi
done
if [[ $scale != 1 ]]; then
    export QT_SCALE_FACTOR=$scale
fi
# The X screen holds the whole window at any scale.
screen=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1280 * s + 0.5, 1024 * s + 0.5 }')
export QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl LIBGL_ALWAYS_SOFTWARE=1
exec dbus-run-session -- xvfb-run -a -s "-screen 0 ${screen}x24" \
    "$build/tools/parlavo_shot" "$out" "${args[@]}"
