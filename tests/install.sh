#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks that it is a desktop
# application like any other: the binary, the .desktop entry, the icon in the
# hicolor theme (scalable and 256 px) and the AppStream metainfo, each where
# desktops look for them, and each passing its format's validator.
#   tests/install.sh CMAKE BUILD_DIR APP_ID
set -uo pipefail
cmake=$1
build=$2
id=$3

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "install: $tool is not installed (tools/setup.sh installs it)" >&2
        exit 1
    fi
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! "$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log" >&2
    rm -f "$prefix.log"
    exit 1
fi
rm -f "$prefix.log"

status=0
fail() {
    echo "install: $*" >&2
    status=1
}

[[ -x $prefix/bin/parlavo ]] || fail "bin/parlavo is missing or not executable"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
png=$prefix/share/icons/hicolor/256x256/apps/$id.png
for f in "$desktop" "$metainfo" "$svg" "$png"; do
    [[ -s $f ]] || fail "${f#"$prefix"/} is missing"
done
((status == 0)) || exit 1

# The entry starts the installed binary and names the installed icon.
grep -qx "Exec=parlavo" "$desktop" || fail "the desktop entry does not start parlavo"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
# PNG header: width and height, big-endian, at bytes 16-23.
[[ $(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n') == 0000010000000100 ]] || fail "the hicolor PNG is not 256x256"
grep -q "<svg" "$svg" || fail "the scalable icon is not an SVG"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejected the entry"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejected the metainfo"
# The installed tree as a whole: the metainfo's launchable and icon resolve.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejected the installed tree"
exit $status
