#!/usr/bin/env bash
# The app in a real window (Xvfb), driven by the keyboard alone: on a first start's consent page
# Tab twice puts the focus ring round the second button (Settings) and not round the first;
# Tab once and Enter presses the first (Accept), and the consent page gives way to the next.
# The checks read the window's last frame (--screenshot). Skips (exit 77) when Xvfb or xdotool
# is missing.
set -euo pipefail
app="$1"
work="$2"
here="$(dirname "$0")"
. "$here/xvfb.sh"
window_test_setup "$work" python3
trap 'kill $xvfb 2>/dev/null || true' EXIT

# One run on a data folder of its own: wait for the consent page, press the keys, let a second
# pass, close the window with Ctrl+Q.
run() {
  local name="$1"
  shift
  "$app" --ads none --data "$work/data-$name" --seconds 60 --screenshot "$work/$name.png" >"$work/$name.log" 2>&1 &
  local pid=$! window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --name "Add-on catalog" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window"; cat "$work/$name.log"; return 1; }
  sleep 3
  local key
  for key in "$@"; do
    xdotool key --window "$window" "$key"
    sleep 0.5
  done
  sleep 1
  xdotool key --window "$window" ctrl+q
  wait "$pid"
}

# Mean colour of a rectangle of the logical screen (x y width height) in a screenshot.
mean() { /usr/bin/python3 "$here/mean-colour.py" "$@"; }
# Whether a mean colour is the ring's dark band: dark, and bluer than it is red or green.
is_ring() { read -r r g b <<<"$1"; [ "$r" -lt 60 ] && [ "$g" -lt 80 ] && [ "$b" -gt 70 ]; }
# Whether some line of pixels from y FROM to TO (across the middle of the buttons) is the ring's.
ring_between() {
  local y
  for y in $(seq "$2" "$3"); do is_ring "$(mean "$1" 100 "$y" 880 1)" && return 0; done
  return 1
}

# The consent page's buttons, logical pixels: Accept at y 1548, Settings at y 1722 on the phone's
# screen (a few pixels lower when the window's aspect makes the screen taller), both 150 high.
# The ring's dark band starts 4 pixels above a button.
run tabbed Tab Tab
ring_between "$work/tabbed.png" 1712 1735 || { echo "FAIL: no focus ring above Settings"; exit 1; }
if ring_between "$work/tabbed.png" 1538 1561; then
  echo "FAIL: a ring above Accept too"
  exit 1
fi

run entered Tab Return
# Accept is green on the consent page; once it was pressed the page has made way.
read -r r g b <<<"$(mean "$work/entered.png" 48 1548 984 150)"
accept_before=$(mean "$work/tabbed.png" 48 1548 984 150)
read -r r0 g0 b0 <<<"$accept_before"
if [ $(( (r - r0) * (r - r0) + (g - g0) * (g - g0) + (b - b0) * (b - b0) )) -lt 900 ]; then
  echo "FAIL: Enter on the focused Accept button left the consent page ($r $g $b)"
  exit 1
fi
echo "Tab showed the ring on the second button and Enter pressed the focused one"
