#!/usr/bin/env bash
# The app in a real window (Xvfb), as the window manager sees it: the minimum size is advertised
# in WM_NORMAL_HINTS, the window has an icon in _NET_WM_ICON, it does not ask the compositor to
# step aside, and a resize followed by a round trip through full screen is remembered at the
# size the user chose, not the full-screen one.
# Skips (exit 77) when Xvfb, xdotool or xprop is missing.
set -euo pipefail
app="$1"
work="$2"
. "$(dirname "$0")/xvfb.sh"
window_test_setup "$work"
run=""
trap 'kill $xvfb 2>/dev/null || true; [ -z "$run" ] || kill -9 "$run" 2>/dev/null || true' EXIT
unset SDL_VIDEO_ALLOW_SCREENSAVER SDL_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR

"$app" --ads none --data "$work/data" --seconds 120 >"$work/run.log" 2>&1 &
run=$!
window=$(app_window)
[ -n "$window" ] || { echo "FAIL: no window"; cat "$work/run.log"; exit 1; }

failed=0
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints"
grep -q "program specified minimum size: 270 by 480" <<<"$hints" ||
  { echo "FAIL: the minimum size of 270 x 480 is not advertised"; failed=1; }
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | cut -c1-60)
echo "icon: $icon"
grep -q "_NET_WM_ICON = 256, 256," <<<"$icon" || { echo "FAIL: the window has no 256 x 256 icon"; failed=1; }
bypass=$(xprop -id "$window" _NET_WM_BYPASS_COMPOSITOR)
echo "$bypass"
if grep -q "= [12]" <<<"$bypass"; then echo "FAIL: the window bypasses the compositor"; failed=1; fi

# Resized by the user, then into full screen and back (F11): the remembered size is the chosen one.
xdotool windowsize "$window" 400 700
sleep 1
xdotool key --window "$window" F11
sleep 1
xdotool key --window "$window" F11
sleep 1
# The key's release may find the window gone already.
xdotool key --window "$window" ctrl+q 2>/dev/null || true
wait "$run"
run=""
placement=$(cat "$work/data/window-placement" 2>/dev/null || true)
echo "remembered placement: $placement"
read -r _ _ width height _ <<<"$placement"
[ "${width:-}" = 400 ] && [ "${height:-}" = 700 ] ||
  { echo "FAIL: the remembered size is not the 400 x 700 the window was given"; failed=1; }
[ "$failed" -eq 0 ] || { cat "$work/run.log"; exit 1; }
echo "PASS"
