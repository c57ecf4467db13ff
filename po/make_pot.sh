#!/bin/bash
# Writes the translators' template from every text the game passes through Tr or marks with
# Translatable. With --check it writes nothing and fails when po/moss_reef.pot is not what the
# sources give, the date of making aside.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pot="$root/po/moss_reef.pot"
check=no
[ "${1:-}" = --check ] && check=yes

cd "$root"
sources=$(find app battle explore pass state stones ui wavemix \( -name '*.cpp' -o -name '*.h' \) \
  ! -path 'ui/tool/*' | LC_ALL=C sort)
made=$(mktemp)
trap 'rm -f "$made"' EXIT
# The game's own line break is a carriage return, which xgettext warns of at every message; the
# template has no bug address.
extract() {
  xgettext --from-code=UTF-8 --add-location=file --package-name=moss_reef --package-version=1.1 \
    --copyright-holder='the MOSS REEF team' --output="$made" "$@" 2>&1 |
    grep -v -e "should not contain the '.r' escape sequence" -e -bugs-address -e BUGS_ADDRESS >&2 || true
}
# shellcheck disable=SC2086 # one source file a word
extract --language=C++ --keyword=Tr --keyword=Translatable --flag=Tr:1:c-format \
  --flag=Translatable:1:c-format --add-comments=TRANSLATORS: $sources
# The words of the web page beside the game.
extract --join-existing --language=JavaScript --keyword=pageWord --add-comments=TRANSLATORS: \
  web/*.js
# The menu entry's and the AppStream metadata's name and summary.
extract --join-existing --language=Desktop dist/moss_reef.desktop.in
extract --join-existing --its=dist/metainfo.its dist/moss_reef.metainfo.xml.in

without_date() { grep -v '^"POT-Creation-Date: ' "$1"; }
if [ $check = yes ]; then
  if ! without_date "$made" | cmp -s - <(without_date "$pot"); then
    echo "po/moss_reef.pot is not what the sources give: run po/make_pot.sh and commit it" >&2
    exit 1
  fi
  exit 0
fi
cp "$made" "$pot"
