#!/usr/bin/env bash
# Checks that every C and C++ file of the tree stands as clang-format, with
# the repository's .clang-format, would leave it; shows how each file that
# does not would change.
#   scripts/format-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests

# The files git knows, new ones included, but nothing it ignores (the build
# folders); outside a git checkout, every such file below the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.c' '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o \
    -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "format: no C or C++ files found" >&2; exit 1; }

mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' _ |
  sort)
for f in "${unformatted[@]}"; do
  echo "not formatted: $f (clang-format -i $f)"
  clang-format "$f" | diff -u "$f" - | head -40 || true
done
# One line of the form CI adds up: each file is one check.
echo "format: $((${#files[@]} - ${#unformatted[@]})) passed, ${#unformatted[@]} failed"
[ ${#unformatted[@]} -eq 0 ]
