#!/usr/bin/env bash
# Runs qmllint over every QML file of the app, as Qt's own lint target of the
# module does (with the module's type information and resources), and fails
# on any warning. The few warnings that are Qt 6.4's own false positives are
# switched off where they occur, each with a comment that says why.
# BUILD_DIR picks the build folder (default: build); only the type
# information is built for it, not the whole app.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARLAVO_WERROR=ON >/dev/null
fi
status=0
out=$(cmake --build "$build" --target parlavo_app_qmllint 2>&1) || status=$?
if ((status != 0)) || grep -q '^Warning' <<<"$out"; then
    echo "$out" >&2
    echo "lint_qml: $(grep -c '^Warning' <<<"$out" || true) warnings" >&2
    exit 1
fi
echo "lint_qml: $(git ls-files -- 'src/*.qml' | wc -l) QML files, no warnings"
