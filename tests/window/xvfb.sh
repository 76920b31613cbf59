# Sourced by the window tests after `set -euo pipefail`: `window_test_setup WORK TOOL...` skips
# the test (exit 77) when a tool is missing, empties WORK, starts a private Xvfb (1000 x 1200, or
# the WIDTHxHEIGHTxDEPTH of $WINDOW_TEST_SCREEN; its pid in
# $xvfb, its log in WORK/xvfb.log; the caller sets the EXIT trap that kills it) and points the
# app's SDL at it: the window driver rather than the dummy one ./test sets, the software
# renderer, no sound, and no leak report from a process the test may kill.
window_test_setup() {
  local work="$1"
  shift
  local tool
  for tool in Xvfb xdotool xprop "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  rm -rf "$work" && mkdir -p "$work"
  Xvfb -displayfd 3 -screen 0 "${WINDOW_TEST_SCREEN:-1000x1200x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
  unset SDL_VIDEODRIVER
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
}

# Prints the id of the app's window once the app has set it up (its minimum size is advertised,
# which the app does after its renderer exists), or nothing after TRIES tenths of a second
# (default 600: a sanitizer build on a busy machine starts slowly). The id is looked up afresh on
# every try and checked to be alive, so a window that went away in between is never handed on.
app_window() {
  local tries="${1:-600}" id
  for _ in $(seq 1 "$tries"); do
    for id in $(xdotool search --name "Add-on catalog" 2>/dev/null || true); do
      if xprop -id "$id" WM_NORMAL_HINTS 2>/dev/null | grep -q "program specified minimum size"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
}
