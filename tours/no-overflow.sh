#!/bin/sh
# Usage: no-overflow.sh DUMP...
# Checks tour dumps for texts that do not fit: every line whose "overflow" is true, every text
# shown shortened with "…" ("truncated") and every word split across lines ("brokenWord") is
# printed with its file, and the exit status is 1 when there is one. The texts whose design is
# to end in "…" (an add-on's description cut at its cap of characters) are listed by path in
# ellipsis-by-design.txt next to this script; only "truncated" is allowed there. A dump without
# any text fails too, since then the tour did not show what it meant to.
set -eu
allowed="$(dirname "$0")/ellipsis-by-design.txt"
patterns=$(mktemp)
trap 'rm -f "$patterns"' EXIT
grep -v '^#' "$allowed" | grep . | sed 's|.*|"path":"&"|' >"$patterns"
status=0
for dump in "$@"; do
  if ! grep -q '"textBounds"' "$dump"; then
    echo "$dump: no texts in this dump" >&2
    status=1
  fi
  if grep -q '"overflow":true\|"brokenWord":true' "$dump"; then
    grep '"overflow":true\|"brokenWord":true' "$dump" | sed "s|^|$dump: |" >&2
    status=1
  fi
  if grep '"truncated":true' "$dump" | grep -qvFf "$patterns"; then
    grep '"truncated":true' "$dump" | grep -vFf "$patterns" | sed "s|^|$dump: shortened: |" >&2
    status=1
  fi
done
if [ "$status" -eq 0 ]; then echo "no text overflows, is shortened or splits a word in $# dumps"; fi
exit "$status"
