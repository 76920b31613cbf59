#!/bin/sh
# Usage: every-addon.sh COUNT
#        every-addon.sh check COUNT
# Prints the tour lines that open the page of every add-on of a catalog of COUNT add-ons, by id
# (1 to COUNT, as the catalog builder numbers them), and dump each page at rest and scrolled to
# its end. The tour language has no loops, and the add-ons list recycles its cards, so a tour
# that means every add-on says each one; every-page's test appends these lines to every-page.tour.
# With "check", run where that tour ran: each of the COUNT pages must have been dumped with its
# add-on's name in the top bar (an id the catalog lacks opens an empty page). Exit status 1, with
# the pages that did not, when one did not.
set -eu
if [ "$1" = check ]; then
  count=$2
  status=0
  i=1
  while [ "$i" -le "$count" ]; do
    dump=tour-shots/30-addon-$(printf '%02d' "$i").dump
    if [ ! -f "$dump" ]; then
      echo "$dump: missing" >&2
      status=1
    elif ! grep '"path":"PageCanvas/AddonPageElementsContainer/TopBar/HeaderText"' "$dump" | grep -q '"text":"[^"]'; then
      echo "$dump: the add-on page shows no name: the catalog has no add-on $i" >&2
      status=1
    fi
    i=$((i + 1))
  done
  [ "$status" -ne 0 ] || echo "each of the $count add-on pages shows its add-on"
  exit "$status"
fi
count=$1
i=1
echo "# Every add-on's page, by id (written by every-addon.sh for $count add-ons)."
while [ "$i" -le "$count" ]; do
  n=$(printf '%02d' "$i")
  echo "open addon $i"
  echo "wait 2"
  echo "dump tour-shots/30-addon-$n.dump"
  echo "drag 540 1400 540 400 0.3"
  echo "wait 0.5"
  echo "dump tour-shots/30-addon-$n-scrolled.dump"
  echo "back"
  echo "wait 0.5"
  i=$((i + 1))
done
