#!/usr/bin/env bash
# Every catalogue in po/ is whole: msgfmt's checks pass, no message is untranslated or fuzzy, every
# message of the template is in it, and each translation takes the same placeholders as its
# message, also where xgettext did not flag the message as a C format.
# usage: check_catalogues.sh [PO_FOLDER]
set -euo pipefail
po=${1:-$(dirname "$0")/../po}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
catalogues=("$po"/*.po)
if [ ${#catalogues[@]} -eq 0 ]; then
  echo "no catalogue in $po" >&2
  exit 1
fi
failed=0
for catalogue in "${catalogues[@]}"; do
  statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1) || {
    echo "$statistics" >&2
    failed=1
    continue
  }
  # Its last line; the lines above are warnings already shown where the catalogue is compiled.
  statistics=$(tail -1 <<<"$statistics")
  echo "$(basename "$catalogue"): $statistics"
  if grep -Eq 'fuzzy|untranslated' <<<"$statistics"; then
    echo "$catalogue: every message must be translated, none fuzzy" >&2
    failed=1
  fi
  if [ -e "$po/moss_reef.pot" ] && ! LC_ALL=C msgcmp "$catalogue" "$po/moss_reef.pot" 2>"$work/missing"; then
    cat "$work/missing" >&2
    failed=1
  fi
  # Each entry flagged a C format, but for those that say they are none, before its context or id.
  awk '
    /^#,.*no-c-format/ { skip = 1 }
    /^(msgctxt|msgid) / && !flagged && !skip { print "#, c-format"; flagged = 1 }
    /^$/ { flagged = 0; skip = 0 }
    { print }
  ' "$catalogue" >"$work/formats.po"
  if ! LC_ALL=C msgfmt --check-format -o /dev/null "$work/formats.po" 2>"$work/formats"; then
    sed "s|$work/formats.po|$catalogue|" "$work/formats" >&2
    failed=1
  fi
done
exit $failed
