#!/bin/sh
# Usage: contact-sheet.sh APP ASSETS OUT [LANGUAGE...]
# Runs the every-page tour, with every add-on's page, once per language (all eleven unless
# languages are given) with a screenshot beside every dump, over the packaged assets ASSETS (the
# default catalog's: the add-ons counted are catalog/'s), checks each run with no-overflow.sh and
# every-addon.sh, and writes two contact sheets a reviewer can take in at a glance:
# OUT/contact-sheet.png (a row per language, a column per page) and OUT/contact-sheet-addons.png
# (a row per language, a column per add-on page). Each row starts with its language's code and each picture carries the name of
# its shot. The runs' folders stay under OUT/<language>/. Needs ImageMagick's montage
# (scripts/deps.sh). Exit status 1 when a tour fails or a text does not fit.
set -eu
app=$(realpath "$1")
assets=$(realpath "$2")
out=$3
shift 3
[ $# -gt 0 ] || set -- en fr de id pl pt ru es it tr uk
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(realpath "$out")
case "$out" in *" "*) echo "contact-sheet.sh: OUT must not hold a space: $out" >&2 && exit 2 ;; esac
count=$(find "$here/../catalog/АДДОНЫ" -mindepth 2 -maxdepth 2 -name 'ОПИСАНИЕ.txt' | wc -l)

# The tour with a screenshot after every dump, and every add-on's page after it.
tour="$out/every-page-with-shots.tour"
{
  cat "$here/every-page.tour"
  sh "$here/every-addon.sh" "$count"
} | sed 's|^dump \(.*\)\.dump$|dump \1.dump\nscreenshot \1.png|' >"$tour"

status=0
pids=""
for language in "$@"; do
  (
    rm -rf "$out/$language" && mkdir -p "$out/$language" && cd "$out/$language" &&
      ln -s "$assets" assets &&
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$app" --headless --ads none --assets assets --locale "$language" \
        --seed 1 --data data --script "$tour" >run.log 2>&1 &&
      sh "$here/no-overflow.sh" tour-shots/*.dump >check.log 2>&1 &&
      sh "$here/every-addon.sh" check "$count" >>check.log 2>&1 ||
      { touch "$out/$language/failed" && exit 1; }
  ) &
  pids="$pids $!"
  # Four runs at a time.
  if [ "$(echo $pids | wc -w)" -ge 4 ]; then
    for pid in $pids; do wait "$pid" || status=1; done
    pids=""
  fi
done
for pid in $pids; do wait "$pid" || status=1; done

languages="$*"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
for kind in pages addons; do
  if [ "$kind" = pages ]; then
    pattern='[0-2]*.png'
    file="$out/contact-sheet.png"
    thumbnail=180x320
    size='180x320>+6+6'
    points=12
  else
    pattern='30-addon-[0-9][0-9].png'
    file="$out/contact-sheet-addons.png"
    thumbnail=120x214
    size='120x214>+4+4'
    points=10
  fi
  first=$(echo "$languages" | cut -d' ' -f1)
  columns=$(($(find "$out/$first/tour-shots" -name "$pattern" | wc -l) + 1))
  # A row per language: its code, then its shots in the tour's order, each under its name and
  # shrunk as it is read (ImageMagick's memory limits would not hold hundreds of full-size
  # shots). The shots' paths hold no spaces: OUT holds none.
  set --
  for language in $languages; do
    set -- "$@" -label "" "label:$language" -label '%t'
    for shot in $(find "$out/$language/tour-shots" -name "$pattern" | LC_ALL=C sort); do
      set -- "$@" "$shot[$thumbnail]"
    done
  done
  montage -font "$font" -pointsize "$points" -tile "${columns}x" -geometry "$size" -background '#F3F5EF' "$@" -depth 8 \
    "$file"
  echo "wrote $file"
done
for language in $languages; do
  if [ -f "$out/$language/failed" ]; then
    echo "$language failed:" && tail -n 5 "$out/$language/run.log" && cat "$out/$language/check.log" 2>/dev/null
  fi
done
exit "$status"
