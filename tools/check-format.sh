#!/usr/bin/env bash
# Checks that the sources are formatted as the project formats them and lints its
# JavaScript: the C++ by clang-format (.clang-format), the JavaScript of the page, the web
# cases and the web benchmark by Prettier (.prettierrc.json) and ESLint
# (tests/web/eslint.config.mjs), both pinned in the web cases' lock file. Names every file
# that differs and every lint finding. With --fix it formats the files in place instead;
# lint findings are left to mend by hand.
# Usage: tools/check-format.sh [--fix]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/shared.sh"
cd "$root"

fix=false
case "${1:-}" in
  "") ;;
  --fix) fix=true ;;
  *) echo "usage: tools/check-format.sh [--fix]" >&2; exit 2 ;;
esac
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "tools/check-format.sh: the sources it checks are the files git tracks; $root is no git checkout" >&2
  exit 2
fi

install_web_test_packages
mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
mapfile -t js < <(git ls-files 'app/web/*.js' 'tests/web/*.mjs' 'bench/*.mjs')
web_tools="$root/tests/web/node_modules/.bin"

if $fix; then
  clang-format -i "${cpp[@]}"
  "$web_tools/prettier" --log-level warn --write "${js[@]}"
  exit 0
fi

status=0
for file in "${cpp[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted as clang-format formats it: $file"
    status=1
  fi
done
"$web_tools/prettier" --log-level warn --check "${js[@]}" || status=1
"$web_tools/eslint" --config tests/web/eslint.config.mjs "${js[@]}" || status=1
if [ "$status" -eq 0 ]; then
  echo "Format check: ${#cpp[@]} C++ and ${#js[@]} JavaScript files formatted, no lint finding"
else
  echo "Format check failed; tools/check-format.sh --fix formats the files in place"
fi
exit "$status"
