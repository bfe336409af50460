#!/usr/bin/env bash
# Builds every target (app, tests, benchmarks, tools) in Release with
# warnings as errors, in its own folder, so optimised builds keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${RELEASE_BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARLAVO_WERROR=ON
cmake --build "$build" -j"$(nproc)"
