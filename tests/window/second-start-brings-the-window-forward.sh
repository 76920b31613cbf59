#!/usr/bin/env bash
# The app in a real window (Xvfb), started a second time on the same data folder: the second
# start ends at once with exit code 3, saying that the first one's window was brought to the
# front, and the first run (which logs each such request) goes on.
# Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
app="$1"
work="$2"
. "$(dirname "$0")/xvfb.sh"
window_test_setup "$work"
first=""
trap 'kill $xvfb 2>/dev/null || true; [ -z "$first" ] || kill -9 "$first" 2>/dev/null || true' EXIT

"$app" --ads none --data "$work/data" --seconds 120 >"$work/first.log" 2>&1 &
first=$!
window=$(app_window)
[ -n "$window" ] || { echo "FAIL: no window"; cat "$work/first.log"; exit 1; }
# The first run listens for later starts from before its window opens.
[ -p "$work/data/instance.activate" ] || { echo "FAIL: the first run does not listen"; exit 1; }

status=0
"$app" --ads none --data "$work/data" --seconds 5 >"$work/second.log" 2>&1 || status=$?
cat "$work/second.log"
[ "$status" -eq 3 ] || { echo "FAIL: the second start ended with status $status, not 3"; exit 1; }
grep -q "its window was brought to the front" "$work/second.log" ||
  { echo "FAIL: the second start did not bring the first one forward"; exit 1; }
for _ in $(seq 1 100); do
  grep -q "the window comes to the front" "$work/first.log" && break
  sleep 0.1
done
grep -q "the window comes to the front" "$work/first.log" ||
  { echo "FAIL: the first run never heard of the second start"; cat "$work/first.log"; exit 1; }
kill -0 "$first" || { echo "FAIL: the first run ended"; exit 1; }
xdotool key --window "$window" ctrl+q
wait "$first"
first=""
echo "PASS"
