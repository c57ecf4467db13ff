#!/usr/bin/env bash
# The mirror that the scripts take from apt's lists, in both of apt's formats.
set -euo pipefail
# shellcheck source=scripts/apt_sources.sh
source "$(dirname "$0")/../scripts/apt_sources.sh"
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
cat >"$lists/debian.sources" <<'LIST'
Types: deb-src
URIs: http://sources.example/debian
Suites: bookworm
Components: main

Types: deb
# a comment
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb deb-src
URIs: http://mirror.example/debian http://second.example/debian
Suites: bookworm bookworm-updates
Components: main
LIST
cat >"$lists/sources.list" <<'LIST'
# deb http://commented.example/debian bookworm main
deb-src http://sources.example/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian bookworm main
deb http://updates.example/debian bookworm-updates main
LIST
failed=0
expect() {
  local got
  got=$(debian_mirror "$1" "$2")
  if [ "$got" != "$3" ]; then
    echo "FAILED: $1 in $(basename "$2"): \"$got\", not \"$3\"" >&2
    failed=1
  fi
}
expect bookworm "$lists/debian.sources" http://mirror.example/debian
expect bookworm-security "$lists/debian.sources" http://security.example/debian-security
expect trixie "$lists/debian.sources" ""
expect bookworm "$lists/sources.list" http://mirror.example/debian
expect bookworm-updates "$lists/sources.list" http://updates.example/debian
expect trixie "$lists/sources.list" ""
exit $failed
