#!/usr/bin/env bash
# The app in a real window (Xvfb) made wide after it opened: the logical screen follows the
# window's aspect (its last frame, --screenshot, is 3413 x 1920 for a 1600 x 900 window, no bars
# beside a phone strip), the pages stay clickable where they are drawn, and the add-ons list
# shows its cards three to a row. Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
app="$1"
work="$2"
here="$(dirname "$0")"
export WINDOW_TEST_SCREEN=1920x1080x24
. "$here/xvfb.sh"
window_test_setup "$work"
run=""
trap 'kill $xvfb 2>/dev/null || true; [ -z "$run" ] || kill -9 "$run" 2>/dev/null || true' EXIT

"$app" --ads none --data "$work/data" --seconds 90 --screenshot "$work/wide.png" >"$work/run.log" 2>&1 &
run=$!
window=$(app_window)
[ -n "$window" ] || { echo "FAIL: no window"; cat "$work/run.log"; exit 1; }
sleep 2
xdotool windowsize "$window" 1600 900
sleep 2
# Window pixels: the 3413 x 1920 logical screen at 900 / 1920 of its size.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "$3"; }
click 918 644 1               # the consent page's AcceptButton, right of Refuse in the middle column
sleep 12                      # the catalog loads (its button shows once it is ready)
click 800 702 2               # LoadedButton
# The onboarding's NextButton (three times, then Start), to the main menu; once more in case a
# click came too early. The point lies in the gap between the main menu's two bottom rows.
for _ in 1 2 3 4 5; do click 918 827 1.5; done
click 800 402 3               # AddonsListButton, below the row of featured pictures
xdotool key --window "$window" ctrl+q 2>/dev/null || true
wait "$run"
run=""

# The top 24 pixels of the first row of cards (from 426 down) are the cards' bare surface.
read -r width height cards < <(/usr/bin/python3 "$here/card-columns.py" "$work/wide.png" 436)
echo "last frame: $width x $height, $cards cards across the first row"
[ "$width" = 3413 ] && [ "$height" = 1920 ] ||
  { echo "FAIL: the logical screen did not follow the 1600 x 900 window"; cat "$work/run.log"; exit 1; }
[ "$cards" = 3 ] || { echo "FAIL: the list is not a grid of three columns"; cat "$work/run.log"; exit 1; }
echo "PASS"
