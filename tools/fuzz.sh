#!/usr/bin/env bash
# Runs the libFuzzer targets in fuzz/ one after another, each for SECONDS.
#   tools/fuzz.sh SECONDS [TARGET]    e.g. tools/fuzz.sh 600 fuzz_fmt
# Builds them with clang in build-fuzz/. Each run starts from the committed
# seeds in fuzz/corpus/<target>/ and keeps what it learns in
# build-fuzz/corpus/<target>/, so the repository's seeds stay small; a finding
# is written to build-fuzz/findings/<target>/ and makes the script fail.
# Needs clang (Debian: apt-get install clang).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: tools/fuzz.sh SECONDS [TARGET]}
targets=(fuzz_phone_format fuzz_code_input fuzz_amount_input fuzz_fmt fuzz_preferences fuzz_stanza)
if (($# > 1)); then
    targets=("$2")
fi

cxx=$(command -v clang++ || command -v clang++-14 || true)
cc=$(command -v clang || command -v clang-14 || true)
if [[ -z $cxx || -z $cc ]]; then
    echo "fuzz: clang is needed (apt-get install clang)" >&2
    exit 2
fi

if [[ ! -f build-fuzz/CMakeCache.txt ]]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DPARLAVO_FUZZ=ON >/dev/null
fi
cmake --build build-fuzz -j2 --target "${targets[@]}" >/dev/null

status=0
for t in "${targets[@]}"; do
    work=build-fuzz/corpus/$t
    findings=build-fuzz/findings/$t
    log=build-fuzz/$t.log
    mkdir -p "$work" "$findings"
    # One worker: the machine's other cores belong to the builds and tests.
    if build-fuzz/fuzz/"$t" "$work" fuzz/corpus/"$t" -max_total_time="$seconds" -max_len=4096 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
        result=ok
    else
        result="FINDING (see $log, $findings/)"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
    echo "$t: ${seconds}s, ${runs:-?} runs, ${cov:-cov: ?}, corpus $(find "$work" -type f | wc -l) files: $result"
done
exit "$status"
