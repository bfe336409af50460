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
run "${copies[@]}"
fault=0
for f in "${copies[@]}"; do
    name=i18n/$(basename "$f")
    # One line per entry that is not finished: its context and source.
    faults=$(python3 - "$f" <<'PY'
import sys, xml.etree.ElementTree as ET
for c in ET.parse(sys.argv[1]).getroot().iter('context'):
    for m in c.iter('message'):
        kind = m.find('translation').get('type')
        if kind in ('unfinished', 'obsolete', 'vanished'):
            print(f"  {kind}: {c.findtext('name')}: {m.findtext('source')!r}")
PY
)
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
