#!/usr/bin/env bash
# Starts a headless Weston on a socket of its own and runs the Wayland start
# test against it.
#   tests/wayland.sh TEST_PROGRAM
set -uo pipefail
program=$1

if ! command -v weston >/dev/null; then
    echo "wayland: weston is not installed (tools/setup.sh installs it)" >&2
    exit 1
fi
if [[ ! -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ]] &&
    ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "wayland: Qt's Wayland platform is not installed (qt6-wayland; tools/setup.sh installs it)" >&2
    exit 1
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=parlavo-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    --width=1024 --height=768 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
cleanup() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [[ -S $runtime/$socket ]] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "wayland: weston did not start:" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done
[[ -S $runtime/$socket ]] || { echo "wayland: weston's socket did not appear" >&2; exit 1; }

# The software scene graph: the headless compositor has no GPU buffers to share.
# The headless compositor has no seat, and Qt 6.4's Wayland input method then
# crashes on the first text item: the compose input method stands in for it.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_QUICK_BACKEND=software QT_IM_MODULE=compose \
    QT_QUICK_CONTROLS_STYLE=Material "$program"
