#!/usr/bin/env bash
# The app in a real window (Xvfb), driven by the keyboard alone: on a first start's consent page
# Tab twice puts the focus ring round the second button in reading order (Accept, right of
# Refuse) and not round the first; Tab twice and Enter presses it, and the consent page gives way
# to the next. Where the buttons stand comes from a headless run's dump of the same page, so the
# checks follow the page's layout. The checks read the window's last frame (--screenshot). Skips
# (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
app="$1"
work="$2"
here="$(dirname "$0")"
. "$here/xvfb.sh"
window_test_setup "$work" python3
trap 'kill $xvfb 2>/dev/null || true' EXIT

# The consent page's buttons, headless: "x y width height" of each, logical pixels.
printf 'wait 3\ndump %s\n' "$work/consent.dump" >"$work/consent.tour"
SDL_VIDEODRIVER=dummy "$app" --headless --ads none --data "$work/data-dump" --script "$work/consent.tour" \
  >"$work/dump.log" 2>&1 || { echo "FAIL: the headless dump"; tail -20 "$work/dump.log"; exit 1; }
button() {
  /usr/bin/python3 - "$work/consent.dump" "$1" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    o = json.loads(line)
    if o.get("path", "").endswith("/" + sys.argv[2]):
        print(*(int(round(v)) for v in o["rect"]))
        break
PY
}
read -r refuse_x refuse_y refuse_w _ < <(button RefuseButton)
read -r accept_x accept_y accept_w accept_h < <(button AcceptButton)

# One run on a data folder of its own: wait for the consent page, press the keys, let a second
# pass, close the window with Ctrl+Q.
run() {
  local name="$1"
  shift
  "$app" --ads none --data "$work/data-$name" --seconds 60 --screenshot "$work/$name.png" >"$work/$name.log" 2>&1 &
  local pid=$! window
  window=$(app_window)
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
# Whether some line of pixels just above a button (x, y, width; the ring's dark band starts 4
# pixels above it; the window's screen may be a few pixels taller than the headless one) is the
# ring's.
ring_above() {
  local shot="$1" x="$2" y="$3" width="$4" line
  for line in $(seq $((y - 14)) $((y + 6))); do
    is_ring "$(mean "$shot" $((x + 8)) "$line" $((width - 16)) 1)" && return 0
  done
  return 1
}

run tabbed Tab Tab
ring_above "$work/tabbed.png" "$accept_x" "$accept_y" "$accept_w" || { echo "FAIL: no focus ring above Accept"; exit 1; }
if ring_above "$work/tabbed.png" "$refuse_x" "$refuse_y" "$refuse_w"; then
  echo "FAIL: a ring above Refuse too"
  exit 1
fi

run entered Tab Tab Return
# Accept is green on the consent page; once it was pressed the page has made way.
read -r r g b <<<"$(mean "$work/entered.png" "$accept_x" "$accept_y" "$accept_w" "$accept_h")"
read -r r0 g0 b0 <<<"$(mean "$work/tabbed.png" "$accept_x" "$accept_y" "$accept_w" "$accept_h")"
if [ $(( (r - r0) * (r - r0) + (g - g0) * (g - g0) + (b - b0) * (b - b0) )) -lt 900 ]; then
  echo "FAIL: Enter on the focused Accept button left the consent page ($r $g $b)"
  exit 1
fi
echo "Tab showed the ring on the second button and Enter pressed the focused one"
