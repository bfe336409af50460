#!/usr/bin/env bash
# Installs everything the build, the app, the tests and the screenshot tool
# need on a fresh Debian 12 machine. Safe to run again; asks for sudo only
# when a package is missing (as root it installs directly).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
    build-essential cmake ninja-build git ccache
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
    qml6-module-qtqml-models qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtqml
    libgl1-mesa-dri libegl-mesa0 xvfb xauth dbus
    fonts-noto-color-emoji clang-format strace
    desktop-file-utils appstream
    libqt6sql6-sqlite qt6-wayland weston lintian
    pkg-config libstrophe-dev prosody openssl
    qtkeychain-qt6-dev qt6-l10n-tools qt6-tools-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    # Only installing needs root: run as yourself, and sudo is asked for then.
    as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
