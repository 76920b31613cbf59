#!/bin/sh
# Usage: every-addon-once.sh DUMP LANG CATALOG
# Checks a tour's dump of the add-ons list: every add-on of the catalog source CATALOG shows its
# name in language LANG on exactly one card, and no card shows anything else. Exit status 1, with
# the differences, when it does not.
set -eu
dump=$1
lang=$2
catalog=$3

expected=$(mktemp)
shown=$(mktemp)
trap 'rm -f "$expected" "$shown"' EXIT

for description in "$catalog"/АДДОНЫ/*/ОПИСАНИЕ.txt; do
  awk -v lang="$lang" '
    { sub(/\r$/, ""); sub(/^\357\273\277/, "") }
    /^\[name\]/ { inName = 1; next }
    /^\[/ { inName = 0 }
    inName && index($0, lang ":") == 1 {
      name = substr($0, length(lang) + 2); gsub(/^[ \t]+|[ \t]+$/, "", name); print name; exit
    }' "$description"
done | LC_ALL=C sort >"$expected"

grep '/AddonsListCardElementsContainer/AddonNameText"' "$dump" |
  sed -n 's/.*"text":"\([^"]*\)".*/\1/p' | LC_ALL=C sort >"$shown"

count=$(wc -l <"$expected")
if [ "$count" -eq 0 ]; then
  echo "no add-on names in language '$lang' under $catalog" >&2
  exit 1
fi
if ! diff "$expected" "$shown" >&2; then
  echo "the list does not show each of the $count add-ons exactly once ('<' missing, '>' extra)" >&2
  exit 1
fi
echo "every one of the $count add-ons shows once, in '$lang'"
