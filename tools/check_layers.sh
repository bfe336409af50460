#!/usr/bin/env bash
# Fails when a file under src/ includes a file of a higher layer. Layers,
# lowest first: platform, models, data, state, core (shared UI and the
# formatting of texts, core/utils), features, app. So the state holds data and
# rules only: a formatter included from state/ is an upward include.
# main.cpp belongs to the app. Tests, tools and benchmarks may include anything.
# The build refuses an upward include as well: each layer is a library whose
# include path holds only its own folder and those below (src/CMakeLists.txt).
# This check still counts: a header is compiled with the include path of
# whoever includes it, so an upward include in a header that only higher
# layers include would build; and it finds a file that is in no layer.
set -euo pipefail
cd "$(dirname "$0")/.."

layer_of() {
    case "$1" in
    platform/*) echo 0 ;;
    models/*) echo 1 ;;
    data/*) echo 2 ;;
    state/*) echo 3 ;;
    core/*) echo 4 ;;
    features/*) echo 5 ;;
    app/* | main.cpp) echo 6 ;;
    *) echo -1 ;;
    esac
}

status=0
while IFS= read -r file; do
    rel=${file#src/}
    own=$(layer_of "$rel")
    if ((own < 0)); then
        echo "check_layers: $file is in no layer" >&2
        status=1
        continue
    fi
    while IFS= read -r included; do
        target=$(layer_of "$included")
        if ((target > own)); then
            echo "check_layers: $file includes $included, a higher layer" >&2
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if ((status == 0)); then
    echo "check_layers: every include points down"
fi
exit "$status"
