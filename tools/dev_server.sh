#!/usr/bin/env bash
# A chat server on this machine for trying accounts by hand: Prosody on
# 127.0.0.1 (host "localhost"), two ready accounts with passwords made for
# this run, in-band registration allowed for more. It prints how to sign in
# to both from two Parlavo windows and runs until Ctrl+C, which stops it and
# drops its accounts and messages.
#
# Usage: tools/dev_server.sh [--port N]   (default 5222, or the next free one)
#
# The certificate is made once by openssl and kept (with its key, readable by
# its owner only) in ${XDG_CACHE_HOME:-~/.cache}/parlavo-dev-server, so its
# fingerprint stays the same from run to run: one "Ishonish" per account.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
port=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --port)
        port="${2:?--port needs a number}"
        shift 2
        ;;
    -h | --help)
        sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "unknown argument: $1 (see --help)" >&2
        exit 2
        ;;
    esac
done

for tool in prosody prosodyctl openssl; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run bash tools/setup.sh first" >&2
        exit 1
    fi
done

# Something answers on the port (another server, the system's Prosody).
taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

if [[ -z "$port" ]]; then
    port=5222
    while taken "$port"; do
        port=$((port + 1))
        if ((port > 5322)); then
            echo "no free port between 5222 and 5322: pass one with --port" >&2
            exit 1
        fi
    done
elif ! [[ "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
    echo "--port wants a number from 1 to 65535" >&2
    exit 2
elif taken "$port"; then
    echo "port $port is taken on 127.0.0.1: pick another with --port" >&2
    exit 1
fi

# The certificate lives on between runs; when the cache folder cannot be
# written (a user without a home), it is made anew each run in the run's folder.
umask 077
run_dir="$(mktemp -d "${TMPDIR:-/tmp}/parlavo-dev-server.XXXXXX")"
cert_dir="${XDG_CACHE_HOME:-$HOME/.cache}/parlavo-dev-server"
if ! mkdir -p "$cert_dir" 2>/dev/null || [[ ! -w "$cert_dir" ]]; then
    cert_dir="$run_dir"
fi
cert="$cert_dir/localhost.crt"
key="$cert_dir/localhost.key"

server_pid=""
stop() {
    trap - INT TERM HUP EXIT
    if [[ -n "$server_pid" ]] && kill -0 "$server_pid" 2>/dev/null; then
        echo
        echo "Stopping the server..."
        kill -TERM "$server_pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$run_dir"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# A certificate that ends within a day is made again.
if [[ ! -s "$cert" || ! -s "$key" ]] || ! openssl x509 -in "$cert" -noout -checkend 86400 >/dev/null 2>&1; then
    openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj /CN=localhost \
        -addext subjectAltName=DNS:localhost -keyout "$key" -out "$cert" >/dev/null 2>&1
fi
fingerprint="$(openssl x509 -in "$cert" -noout -fingerprint -sha256 | cut -d= -f2)"

mkdir -p "$run_dir/data"
if [[ "$(id -u)" == 0 ]]; then run_as_root=true; else run_as_root=false; fi
config="$run_dir/prosody.cfg.lua"
cat >"$config" <<EOF
-- Written by tools/dev_server.sh for one run; removed when it stops.
pidfile = "$run_dir/prosody.pid"
data_path = "$run_dir/data"
log = { info = "$run_dir/prosody.log" }
run_as_root = $run_as_root
daemonize = false
interfaces = { "127.0.0.1" }
c2s_ports = { $port }
c2s_direct_tls_ports = { }
legacy_ssl_ports = { }
s2s_ports = { }
modules_disabled = { "s2s" }
modules_enabled = { "roster"; "saslauth"; "tls"; "disco"; "carbons"; "mam"; "smacks"; "ping";
                    "register"; "offline"; "time"; "version"; "vcard4"; "vcard_legacy"; "pep";
                    "blocklist"; "csi_simple" }
c2s_require_encryption = true
authentication = "internal_hashed"
allow_registration = true
storage = "internal"
network_settings = { nagle = false }
max_archive_query_results = 1000
VirtualHost "localhost"
    ssl = { certificate = "$cert"; key = "$key" }
EOF

prosody --config "$config" -F >"$run_dir/prosody.out" 2>&1 &
server_pid=$!
for _ in $(seq 200); do
    taken "$port" && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "Prosody stopped while starting:" >&2
        tail -n 20 "$run_dir/prosody.out" "$run_dir/prosody.log" >&2 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done
if ! taken "$port"; then
    echo "Prosody did not listen on 127.0.0.1:$port within 20 s" >&2
    exit 1
fi

# The passwords go to prosodyctl on its standard input, never on a command
# line, and are shown only on this terminal.
new_password() {
    local raw
    raw="$(openssl rand -base64 12)"
    raw="${raw//+/k}"
    echo "${raw//\//m}"
}
declare -A password
for name in ali vali; do
    password[$name]="$(new_password)"
    if ! printf '%s\n%s\n' "${password[$name]}" "${password[$name]}" |
        prosodyctl --config "$config" adduser "$name@localhost" >/dev/null 2>&1; then
        echo "could not create $name@localhost" >&2
        exit 1
    fi
done

app="$root/build-release/src/parlavo"
[[ -x "$app" ]] || app="$root/build/src/parlavo"
[[ -x "$app" ]] || app="parlavo"
second="${TMPDIR:-/tmp}/parlavo-second-window"

cat <<EOF

Parlavo dev server: Prosody on 127.0.0.1, port $port, host "localhost"

  account 1   address  ali@localhost    password  ${password[ali]}
  account 2   address  vali@localhost   password  ${password[vali]}

  (new passwords every run; "Yangi hisob yaratish" makes more accounts)

Sign in, in each window: "Hisob bilan kirish", the address and the password,
then under "Qo'shimcha" the host 127.0.0.1 and the port $port, and "Kirish".
The server's certificate is its own: when Parlavo shows its SHA-256
fingerprint, check that it is this one and press "Ishonish":

  $fingerprint

(Or trust it outright: put SSL_CERT_FILE=$cert
in front of a window's command; it then trusts this certificate besides the
system's authorities.)

First window:
  $app

Second window (its own settings, data and session bus, as one copy of
Parlavo runs per session; its password is not kept between starts):
  dbus-run-session -- env XDG_CONFIG_HOME=$second/config \\
      XDG_DATA_HOME=$second/data XDG_CACHE_HOME=$second/cache $app

In one window open "Yangi chat" and write the other's address.
Server log: $run_dir/prosody.log
Ctrl+C stops the server; its accounts and messages go with it.
EOF

wait "$server_pid" || true
server_pid=""
echo "The server stopped by itself; the end of its log:" >&2
tail -n 20 "$run_dir/prosody.log" >&2 2>/dev/null || true
exit 1
