#!/usr/bin/env bash
# Runs the account test binary under strace and fails if the app connects
# anywhere but the chat server the test started: every connect() or sendto()
# of an internet address by the test's own process (all its threads) must
# name 127.0.0.1 and that server's port, so a name lookup fails it too. The
# programs it starts (openssl, prosody) are not the app and are left out.
# It also fails when the account's password shows in the output.
#   tests/account_network.sh TEST_BINARY [ARGS...]
# Exits 77 (ctest: skipped) where tracing is not allowed or Prosody is missing.
set -uo pipefail

source "$(dirname "$0")/traceable.sh" account_network
if ! command -v prosody >/dev/null; then
    echo "account_network: prosody is not installed (tools/setup.sh installs it)" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ACCOUNT_PASSWORD="tarmoq-$RANDOM-$RANDOM-parol"
export PORT_FILE="$work/port"
strace -f -qq -e trace=connect,sendto,sendmsg,execve,clone,clone3,fork,vfork -o "$work/trace" \
    "$@" >"$work/out" 2>&1
status=$?
if ((status != 0)); then
    cat "$work/out" >&2
    echo "account_network: the test itself failed ($status)" >&2
    exit "$status"
fi
port=$(cat "$PORT_FILE" 2>/dev/null)
if [[ -z "$port" ]]; then
    echo "account_network: the test did not say its server's port" >&2
    exit 1
fi
if grep -qF "$ACCOUNT_PASSWORD" "$work/out"; then
    echo "account_network: the password showed in the test's output" >&2
    exit 1
fi

# The app's threads: the first process and what it clones without a new
# program; a process that runs execve (and what it starts) is not the app.
awk -v port="$port" '
    NR == 1 { root = $1 }
    {
        pid = $1
        if ($0 ~ /(clone3?|v?fork)\(/ || $0 ~ /<\.\.\. (clone3?|v?fork) resumed>/) {
            if (match($0, /= [0-9]+$/)) parent[substr($0, RSTART + 2) + 0] = pid
        }
        if (pid != root && $0 ~ /execve\(/) program[pid] = 1
        lines[NR] = $0
        owner[NR] = pid
    }
    function foreign(p,   q) {
        for (q = p; q != "" && q != root; q = parent[q]) if (q in program) return 1
        return 0
    }
    END {
        bad = 0; seen = 0
        for (n = 1; n <= NR; n++) {
            line = lines[n]
            if (line !~ /sa_family=AF_INET/ || foreign(owner[n])) continue
            seen++
            if (line !~ /inet_addr\("127\.0\.0\.1"\)/ || line !~ ("htons\\(" port "\\)")) {
                print line
                bad = 1
            }
        }
        if (bad) exit 1
        if (seen == 0) { print "account_network: no connection to the server was seen"; exit 2 }
        printf "account_network: %d connections of the app, all to 127.0.0.1:%s\n", seen, port
    }
' "$work/trace"
result=$?
if ((result == 1)); then
    echo "account_network: the app connected somewhere else (above)" >&2
fi
exit "$result"
