#!/bin/sh
# Usage: every-addon.sh COUNT
# Prints the tour lines that open the page of every add-on of a catalog of COUNT add-ons, by id
# (1 to COUNT, as the catalog builder numbers them), and dump each page at rest and scrolled to
# its end. The tour language has no loops, and the add-ons list recycles its cards, so a tour
# that means every add-on says each one; every-page's test appends these lines to every-page.tour.
set -eu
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
