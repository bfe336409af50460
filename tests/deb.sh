#!/usr/bin/env bash
# Builds the Debian package of a build with cpack and checks it: lintian
# finds no error, the dependencies name Qt and the QML modules, and every
# file a desktop needs is in it.
#   tests/deb.sh CPACK BUILD_DIR APP_ID
set -uo pipefail
cpack=$1
build=$2
id=$3

for tool in lintian dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "deb: $tool is not installed (tools/setup.sh installs it)" >&2
        exit 1
    fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    exit 1
fi
deb=$(ls "$out"/parlavo_*.deb 2>/dev/null | head -n1)
[[ -n $deb ]] || { echo "deb: cpack made no package" >&2; cat "$out/cpack.log" >&2; exit 1; }

status=0
fail() {
    echo "deb: $*" >&2
    status=1
}

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's#^\./#/#' >"$out/contents"
for f in /usr/bin/parlavo "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
    "/usr/share/icons/hicolor/scalable/apps/$id.svg" "/usr/share/icons/hicolor/256x256/apps/$id.png" \
    /usr/share/doc/parlavo/copyright /usr/share/doc/parlavo/changelog.gz; do
    grep -qx "$f" "$out/contents" || fail "$f is not in the package"
done
# Nothing outside /usr, nothing of the build.
if grep -v '^/usr/\?' "$out/contents" | grep -qv '^/$'; then
    fail "files outside /usr: $(grep -v '^/usr' "$out/contents" | grep -v '^/$' | tr '\n' ' ')"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6quick6 libqt6dbus6 qml6-module-qtquick-controls qt6-qpa-plugins fonts-noto-color-emoji; do
    [[ $depends == *"$d"* ]] || fail "Depends does not name $d: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == parlavo ]] || fail "the package is not called parlavo"

# Errors fail; warnings are printed for the reader.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1; then
    cat "$out/lintian.log" >&2
    fail "lintian found errors"
fi
grep '^[EW]:' "$out/lintian.log" || true
exit $status
