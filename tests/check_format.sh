#!/usr/bin/env bash
# Every C++ file of the repository is kept in clang-format's shape.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
