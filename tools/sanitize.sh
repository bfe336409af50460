#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs every test under them, then the random-input driver
# for 60 s with a fixed seed. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/sanitizer_env.sh
build=${ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARLAVO_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
# Tests run about three times slower under the sanitizers.
dbus-run-session -- ctest --output-on-failure -j"$(nproc)" --timeout 1200
dbus-run-session -- ./tools/parlavo_monkey --seconds "${MONKEY_SECONDS:-60}" --seed "${MONKEY_SEED:-20240515}" --quiet
