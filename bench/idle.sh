#!/usr/bin/env bash
# Idle CPU: the signed-in app on the chat list, in conversation c1 and on
# settings, each left alone for 10 s after it has settled (the text caret
# has stopped blinking, as it does 5 s after the last key); prints the CPU
# time (utime + stime from /proc/PID/stat) used over those seconds. The
# budget is no CPU at all: no timers, animations or repaints while idle.
# chat-background is the conversation after the window lost the focus to
# another application. account-chats and account-chat are the chat list and
# a conversation of an account connected to a Prosody the bench starts on
# 127.0.0.1 (its store filled beforehand): the app says it is online, and
# the script checks with ss that the same TCP connection is established
# before and after the window, and reads its keep-alive timer (the kernel's
# TCP keep-alive, set by the chat library) so that no keep-alive falls in it.
# Usage: bench/idle.sh [seconds [page...]]   (release build in build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${BUILD_DIR:-$root/build-release}
seconds=${1:-10}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build "$build" -j2 --target bench_idle xmpp_bare_clients >/dev/null
bin="$build/bench/bench_idle"
tick=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
    local page=$1 log pid
    log=$(mktemp)
    HOME=$(mktemp -d) QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl \
        dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "$page" >"$log" 2>&1 &
    local runner=$!
    for _ in $(seq 900); do
        grep -q '^ready\|did not' "$log" && break
        sleep 0.1
    done
    pid=$(pgrep -n -f "^$bin $page\$" || true)
    if [[ -z "$pid" ]] || ! grep -q '^ready' "$log"; then
        echo "$page: the app did not reach the page"; cat "$log"; kill "$runner" 2>/dev/null || true; return 1
    fi
    local port link_before link_after
    port=$(sed -n 's/^ready .* to port \([0-9]*\)$/\1/p' "$log")
    # The app's end of its connection to the server: its address and the keep-alive timer.
    link() { ss -tnoH state established "( dport = :$port )" | awk '{ print $3, $5 }'; }
    # "timer:(keepalive,4min29sec,0)" in seconds.
    due() {
        sed -n 's/.*keepalive,\([^,]*\),.*/\1/p' <<<"$1" | awk '{ s = 0
            if (match($0, /[0-9.]+min/)) s += substr($0, RSTART, RLENGTH - 3) * 60
            if (match($0, /[0-9.]+sec/)) s += substr($0, RSTART, RLENGTH - 3)
            else if (match($0, /[0-9.]+ms/)) s += substr($0, RSTART, RLENGTH - 2) / 1000
            print s }'
    }
    [[ -n "$port" ]] && link_before=$(link)
    local before after wakeups_before wakeups_after
    before=$(cpu_ticks "$pid")
    wakeups_before=$(awk '/voluntary_ctxt_switches/ { s += $2 } END { print s }' /proc/"$pid"/task/*/status)
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    wakeups_after=$(awk '/voluntary_ctxt_switches/ { s += $2 } END { print s }' /proc/"$pid"/task/*/status)
    [[ -n "$port" ]] && link_after=$(link)
    kill "$pid"
    wait "$runner" 2>/dev/null || true
    local ms=$(( (after - before) * 1000 / tick )) switches=$((wakeups_after - wakeups_before))
    # The kernel counts CPU time in clock ticks: one tick with no wake-up is
    # accounting, not work.
    printf '%-16s %s\n                 CPU over %s s: %4d ms, %s context switches   budget 0 ms: %s\n' \
        "$page" "$(sed -n 's/^ready //p' "$log")" "$seconds" "$ms" "$switches" \
        "$( ((ms * tick <= 1000 && switches <= 2)) && echo met || echo MISSED)"
    if [[ -n "$port" ]]; then
        # The seconds until the next probe: counting down over the window, and
        # more than the window at its start; one that fell in it would have
        # started again from the full period.
        local due_before due_after
        due_before=$(due "$link_before")
        due_after=$(due "$link_after")
        local same=no
        [[ -n "$link_before" && "${link_before%% *}" == "${link_after%% *}" ]] && same=yes
        printf '                 connection %s: established before and after, the same: %s; keep-alive due in %s s before, %s s after: %s\n' \
            "${link_before%% *}" "$same" "${due_before:-?}" "${due_after:-?}" \
            "$(awk -v b="${due_before:-0}" -v a="${due_after:-0}" -v s="$seconds" 'BEGIN { print (b > s && a < b) ? "none in the window" : "ONE MAY HAVE FIRED" }')"
    fi
    rm -f "$log"
}

pages=("${@:2}")
((${#pages[@]})) || pages=(chats chat chat-background settings account-chats account-chat)
for page in "${pages[@]}"; do
    measure "$page"
done
