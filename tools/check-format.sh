#!/bin/sh
# Fails when a C++ file strays from .clang-format; `tools/check-format.sh --fix` rewrites them.
# New files count before they are added: every C++ file git tracks or would track.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  echo "$files" | xargs clang-format -i
else
  echo "$files" | xargs clang-format --dry-run -Werror
fi
