#!/usr/bin/env bash
# Every project include names its file by its path from the repository's root
# ("common/kernel/runge.h"), so that no build depends on which library's folder a
# compiler happens to search first.
set -euo pipefail
cd "$1"
status=0
while IFS= read -r file; do
  while IFS= read -r name; do
    if [ ! -f "$name" ]; then
      echo "$file: #include \"$name\" is not a path from the repository's root" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files '*.h' '*.cpp')
exit $status
