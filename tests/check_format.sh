#!/usr/bin/env bash
# Every C++ file of the repository is kept in clang-format's shape. In a git checkout the files are
# the tracked ones; in an unpacked source archive, every one in the tree but in build folders and in
# build/, where the Windows build keeps the libraries it built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
  mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -path './.*' -o -path ./build -o -type d -exec test -e '{}/CMakeCache.txt' \; \) \
    -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files found under $root" >&2
  exit 1
fi
clang-format --dry-run -Werror "${files[@]}"
