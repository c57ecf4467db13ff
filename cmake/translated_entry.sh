#!/bin/sh
# Writes the menu entry or the AppStream metadata with the catalogues' translations of a template
# whose texts are the game's own Japanese. English, which serves any desktop but a Japanese one,
# becomes the text without a language, and the Japanese is kept as ja's.
# usage: translated_entry.sh desktop|xml TEMPLATE OUTPUT PO...
set -eu
kind=$1 template=$2 output=$3
shift 3
work=$output.parts
rm -rf "$work"
mkdir -p "$work"
current=$template
for po in "$@"; do
  language=$(basename "$po" .po)
  msgfmt "--$kind" --template="$current" -l "$language" -o "$work/$language" "$po"
  current=$work/$language
done
if [ "$kind" = desktop ]; then
  awk -F= '
    NR == FNR { if ($1 ~ /\[en\]$/) { key = $1; sub(/\[en\]$/, "", key); en[key] = substr($0, length($1) + 2) }; next }
    $1 ~ /\[en\]$/ { next }
    $1 in en { print $1 "=" en[$1]; print $1 "[ja]=" substr($0, length($1) + 2); next }
    { print }
  ' "$current" "$current" >"$work/out"
else
  awk '
    function tag(line) { sub(/^[ \t]*</, "", line); sub(/[ >].*/, "", line); return line }
    function inner(line) { sub(/^[^>]*>/, "", line); sub(/<[^<]*$/, "", line); return line }
    NR == FNR { if ($0 ~ /xml:lang="en"/) en[tag($0)] = inner($0); next }
    /xml:lang="en"/ { next }
    /^[ \t]*<[a-z_]+>[^<]*<\/[a-z_]+>[ \t]*$/ && (tag($0) in en) {
      indent = $0; sub(/<.*/, "", indent)
      print indent "<" tag($0) ">" en[tag($0)] "</" tag($0) ">"
      print indent "<" tag($0) " xml:lang=\"ja\">" inner($0) "</" tag($0) ">"
      next
    }
    { print }
  ' "$current" "$current" >"$work/out"
fi
mv "$work/out" "$output"
rm -rf "$work"
