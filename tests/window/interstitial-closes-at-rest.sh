#!/usr/bin/env bash
# The app in a real window (Xvfb), with ads: an interstitial shown over a page where nothing else
# moves gets its close button within its countdown and a second, untouched. A window at rest
# sleeps until something is due, so the countdown must wake it; it once stopped at "3" until the
# user clicked. The check is the window's last frame (--screenshot, taken as the run ends at
# rest): the interstitial's backdrop is there, and so is its close control (a dark disc whose white
# cross crosses at its centre).
# Skips (exit 77) when Xvfb, xdotool or python3 is missing.
set -euo pipefail
app="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/xvfb.sh"
window_test_setup "$work" /usr/bin/python3
trap 'kill $xvfb 2>/dev/null || true' EXIT

# Seed 2 draws no interstitial for the list button or the card, and gives the first add-on's
# page the interstitial before its download: the ad comes up over a page that has settled.
"$app" --ads fill --seed 2 --data "$work/data" --seconds 120 --screenshot "$work/last.png" >"$work/app.log" 2>&1 &
pid=$!
window=$(app_window)
[ -n "$window" ] || { echo "no window"; cat "$work/app.log"; exit 1; }
# Window pixels: the 1080 x 1920 screen at the window's scale (its height, 85% of 1200, is 1020);
# the banner at the bottom lifts the pages' bottom rows.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "$3"; }
sleep 3
click 422 733 1    # the consent page's AcceptButton (right of Refuse)
sleep 12           # the catalog loads (its button shows once it is ready)
click 287 796 2    # LoadedButton
for _ in 1 2 3 4; do click 421 850 1.5; done  # the onboarding's NextButton, then Start
click 287 455 3    # AddonsListButton, below the row of add-on pictures
click 287 295 5    # the first card: its add-on's page opens and its pictures load
click 153 875 0    # RewardButton ("Download"): the interstitial
sleep 4            # its countdown of 3 s, and a second; nothing is touched meanwhile
xdotool key --window "$window" ctrl+q
wait "$pid"

shot="$work/last.png"
[ -s "$shot" ] || { echo "FAIL: no screenshot"; cat "$work/app.log"; exit 1; }
# Its backdrop shows left of the ad's picture; the close control sits at the top right.
read -r r g b < <("$here/mean-colour.py" "$shot" 10 800 40 200)
if [ "$r" -gt 60 ] || [ "$g" -gt 60 ] || [ "$b" -gt 60 ]; then
  echo "FAIL: no interstitial showed over the add-on's page (mean colour $r $g $b)"
  exit 1
fi
read -r r g b < <("$here/mean-colour.py" "$shot" 978 70 12 12)
if [ "$r" -lt 150 ] || [ "$g" -lt 150 ] || [ "$b" -lt 150 ]; then
  echo "FAIL: the interstitial's close button did not show within its countdown and a second (mean colour $r $g $b)"
  exit 1
fi
echo "the interstitial's close button showed at rest"
