#!/usr/bin/env bash
# The app in a real window (Xvfb): a returning user's window opens on the main menu, the add-ons
# list is opened with a click, and the wheel turned towards the user scrolls it. The check is the
# window's last frame (--screenshot): with the wheel it shows other add-ons than without it.
# Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
app="$1"
work="$2"
. "$(dirname "$0")/xvfb.sh"
window_test_setup "$work" cmp
trap 'kill $xvfb 2>/dev/null || true' EXIT

# One run: start, accept the consent page, pass the start-loading page and the onboarding, open the list, turn the wheel
# `notches` times over it, let the glide end, close the window with Ctrl+Q.
run() {
  local name="$1" notches="$2"
  "$app" --ads none --data "$work/data-$name" --seconds 60 --screenshot "$work/$name.png" >"$work/$name.log" 2>&1 &
  local pid=$! window
  window=$(app_window)
  [ -n "$window" ] || { echo "no window"; cat "$work/$name.log"; return 1; }
  # Window pixels: the 1080 x 1920 screen at the window's scale (its height, 85% of 1200, is 1020).
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "$3"; }
  sleep 3
  click 422 733 1             # the consent page's AcceptButton (right of Refuse)
  sleep 12                    # the catalog loads (its button shows once it is ready)
  click 287 796 2             # LoadedButton
  # The onboarding's NextButton (three times, then Start), to the main menu; once more in case a
  # click came too early. The point lies in the gap between the main menu's two bottom rows, so
  # that a click more than needed presses nothing there.
  for _ in 1 2 3 4 5; do click 421 937 1.5; done
  click 287 455 3             # AddonsListButton, below the row of add-on pictures
  xdotool mousemove --window "$window" 287 700
  for _ in $(seq 1 "$notches"); do xdotool click 5; sleep 0.05; done
  sleep 3
  xdotool key --window "$window" ctrl+q
  wait "$pid"
}

run still 0
run wheel 8
if cmp -s "$work/still.png" "$work/wheel.png"; then
  echo "FAIL: the wheel did not move the list"
  exit 1
fi
echo "the wheel scrolled the list"
