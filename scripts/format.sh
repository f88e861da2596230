#!/usr/bin/env bash
# Formats every tracked C++ file of the repository with clang-format and the root .clang-format.
#
#   scripts/format.sh           rewrite the files in place
#   scripts/format.sh --check   change nothing; print the files that differ, exit 1 if there are any
#
# The check is the `clang_format` test; it exits 77 (skipped) where clang-format is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format: $clang_format not found (scripts/setup.sh installs it)" >&2
  exit 77
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.inl')
else
  mapfile -d '' files < <(find . -path ./build -prune -o -type f \( -name '*.h' -o -name '*.hpp' \
    -o -name '*.cpp' -o -name '*.inl' \) -print0)
fi
[ ${#files[@]} -eq 0 ] && exit 0

if [ $check -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$clang_format" -i
  exit 0
fi

# One line per file that differs (clang-format names the first difference of each).
if ! out=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$clang_format" --dry-run -Werror --ferror-limit=1 2>&1); then
  echo "$out" | grep -E '^[^ ].*: error:' | sed -E 's/:[0-9]+:[0-9]+: error:.*//' | sort -u |
    sed 's/^/not formatted: /'
  echo "format: run scripts/format.sh to format the files above" >&2
  exit 1
fi
