#!/usr/bin/env bash
# Builds the app in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j"$(nproc)" --target parlavo
exec ./build-release/src/parlavo
