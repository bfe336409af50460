#!/usr/bin/env bash
# Fails when a translation in i18n/ is not complete for the sources as they
# are: lupdate is run over copies of the .ts files, and any text left
# unfinished (new, changed or never translated) or obsolete (its source is
# gone) is listed. `tools/check_translations.sh --update` runs the same
# lupdate on the files themselves, to translate what it marks.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[[ -x $lupdate ]] || lupdate=$(command -v lupdate)
mapfile -t ts < <(ls i18n/*.ts)
# The same options as the build's update_translations target (src/CMakeLists.txt).
run() { "$lupdate" src -extensions cpp,h,qml -source-language uz_UZ -locations none -silent -ts "$@"; }
if [[ "${1:-}" == --update ]]; then
    run "${ts[@]}"
    exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
copies=()
for f in "${ts[@]}"; do
    cp "$f" "$tmp/"
    copies+=("$tmp/$(basename "$f")")
done
run "${copies[@]}" >/dev/null
fault=0
for f in "${copies[@]}"; do
    name=i18n/$(basename "$f")
    # One line per entry that is not finished: its context and source.
    faults=$(awk '
        /<name>/ { ctx = $0; gsub(/.*<name>|<\/name>.*/, "", ctx) }
        /<source>/ { src = $0; gsub(/.*<source>|<\/source>.*/, "", src) }
        /<translation type="(unfinished|vanished|obsolete)"/ {
            kind = $0; sub(/.*type="/, "", kind); sub(/".*/, "", kind)
            printf "  %s: %s: %s\n", kind, ctx, src
        }' "$f")
    if [[ -n $faults ]]; then
        echo "check_translations: $name has entries to translate or drop:"
        echo "$faults"
        fault=1
    elif ! cmp -s "$f" "$name"; then
        echo "check_translations: $name is not what lupdate makes of the sources (run tools/check_translations.sh --update)"
        fault=1
    fi
done
if ((fault)); then
    exit 1
fi
echo "check_translations: ${#ts[@]} translations complete for the sources"
