#!/usr/bin/env bash
# Idle CPU: the signed-in app on the chat list, in conversation c1 and on
# settings, each left alone for 10 s after it has settled (the text caret
# has stopped blinking, as it does 5 s after the last key); prints the CPU
# time (utime + stime from /proc/PID/stat) used over those seconds. The
# budget is no CPU at all: no timers, animations or repaints while idle.
# chat-background is the conversation after the window lost the focus to
# another application.
# Usage: bench/idle.sh [seconds]   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
seconds=${1:-10}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_idle >/dev/null
bin="$build/bench/bench_idle"
tick=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
    local page=$1 log pid
    log=$(mktemp)
    HOME=$(mktemp -d) QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl \
        dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "$page" >"$log" 2>&1 &
    local runner=$!
    for _ in $(seq 200); do
        grep -q '^ready\|did not' "$log" && break
        sleep 0.1
    done
    pid=$(pgrep -n -f "^$bin $page\$" || true)
    if [[ -z "$pid" ]] || ! grep -q '^ready' "$log"; then
        echo "$page: the app did not reach the page"; cat "$log"; kill "$runner" 2>/dev/null || true; return 1
    fi
    local before after wakeups_before wakeups_after
    before=$(cpu_ticks "$pid")
    wakeups_before=$(awk '/voluntary_ctxt_switches/ { s += $2 } END { print s }' /proc/"$pid"/task/*/status)
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    wakeups_after=$(awk '/voluntary_ctxt_switches/ { s += $2 } END { print s }' /proc/"$pid"/task/*/status)
    kill "$pid"
    wait "$runner" 2>/dev/null || true
    local ms=$(( (after - before) * 1000 / tick )) switches=$((wakeups_after - wakeups_before))
    # The kernel counts CPU time in clock ticks: one tick with no wake-up is
    # accounting, not work.
    printf '%-16s %s\n                 CPU over %s s: %4d ms, %s context switches   budget 0 ms: %s\n' \
        "$page" "$(sed -n 's/^ready //p' "$log")" "$seconds" "$ms" "$switches" \
        "$( ((ms * tick <= 1000 && switches <= 2)) && echo met || echo MISSED)"
    rm -f "$log"
}

for page in chats chat chat-background settings; do
    measure "$page"
done
