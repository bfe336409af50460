#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARLAVO_WERROR=ON
cmake --build "$build" -j"$(nproc)"
cd "$build"
# Screens are driven on the offscreen platform; dbus-run-session keeps Qt
# from leaving a session bus behind.
dbus-run-session -- ctest --output-on-failure -j"$(nproc)" --timeout 300
