#!/bin/sh
# A headless start with SDL's driver variables unset (as on a server) sets them itself, and does
# so before its first thread: the preload aborts the run on any change of the environment while
# a second thread exists, and the app's own check logs a variable it had to leave unset.
#   headless-environment.sh APP GUARD_PRELOAD WORK_FOLDER
set -u
app="$1"
guard="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work"

# A sanitizer build wants its runtime first among the preloads; the guard has none of its own.
env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER LD_PRELOAD="$guard" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
  "$app" --headless --ads none --data "$work/data" --seconds 1 >"$work/run.log" 2>&1
status=$?
cat "$work/run.log"
if [ "$status" -ne 0 ]; then
  echo "FAIL: the headless start ended with status $status"
  exit 1
fi
if grep -q "left unset" "$work/run.log"; then
  echo "FAIL: the environment was set up after a thread had started"
  exit 1
fi
