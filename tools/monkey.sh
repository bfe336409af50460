#!/usr/bin/env bash
# The long random-input run: tools/monkey.sh MINUTES [SEED]. Drives the real
# app under the sanitizer build (building tools/parlavo_monkey in build-asan/
# if needed) and stops at the first crash, sanitizer report or fault. Every
# action goes to monkey-SEED.log in the build folder, to replay a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: tools/monkey.sh MINUTES [SEED]}
seed=${2:-$RANDOM}
source tools/sanitizer_env.sh
build=${ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARLAVO_SANITIZE=ON >/dev/null
cmake --build "$build" -j2 --target parlavo_monkey
log="$build/monkey-$seed.log"
echo "monkey: $minutes min, seed $seed, log $log"
status=0
dbus-run-session -- "$build/tools/parlavo_monkey" --seconds $((minutes * 60)) --seed "$seed" >"$log" 2>&1 || status=$?
tail -n 30 "$log"
exit "$status"
