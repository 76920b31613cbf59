#!/bin/sh
# Usage: no-overflow.sh DUMP...
# Checks tour dumps for texts that do not fit: every line whose "overflow" is true is printed
# with its file, and the exit status is 1 when there is one. A dump without any text fails too,
# since then the tour did not show what it meant to.
set -eu
status=0
for dump in "$@"; do
  if ! grep -q '"textBounds"' "$dump"; then
    echo "$dump: no texts in this dump" >&2
    status=1
  fi
  if grep -q '"overflow":true' "$dump"; then
    grep '"overflow":true' "$dump" | sed "s|^|$dump: |" >&2
    status=1
  fi
done
if [ "$status" -eq 0 ]; then echo "no text overflows in $# dumps"; fi
exit "$status"
