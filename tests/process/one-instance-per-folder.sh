#!/bin/sh
# Two runs of the app on one data folder. The second stops at once, with exit code 3 and one
# line naming the folder, and touches nothing of the first one's: a partial copy the first is
# writing (its temporary file) survives the start-up sweep the second would have run. Once the
# first has ended, even killed, the next start runs as usual.
#   one-instance-per-folder.sh APP STAY_UP_TOUR WORK_FOLDER
set -u
app="$1"
tour="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work"
cd "$work" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$app" --headless --ads none --data data --script "$tour" >first.log 2>&1 &
first=$!
trap 'kill -9 $first 2>/dev/null' EXIT
fail() {
  echo "FAIL: $*"
  for log in first second third; do [ -f $log.log ] && { echo "--- $log.log"; tail -20 $log.log; }; done
  exit 1
}

# The first run is past its own start-up (and its sweep) once its tour has taken a screenshot.
for _ in $(seq 1 600); do
  [ -s started.png ] && break
  kill -0 $first 2>/dev/null || fail "the first run ended early"
  sleep 0.1
done
[ -s started.png ] || fail "the first run did not start"
copy="data/FillData/v2/addons/a1/pack.addon~abcdefgh.ijk.temp"
mkdir -p "${copy%/*}" && echo "half an add-on" >"$copy"

"$app" --headless --ads none --data data --seconds 1 >second.log 2>&1
status=$?
[ "$status" -eq 3 ] || fail "the second run ended with status $status, not 3"
grep -qF "$(pwd)/data" second.log || fail "the second run's message does not name the data folder"
[ "$(wc -l <second.log)" -eq 1 ] || fail "the second run said more than its one line"
[ -f "$copy" ] || fail "the second run swept away the first one's copy in progress"
kill -0 $first 2>/dev/null || fail "the first run did not go on"

kill -9 $first
wait $first 2>/dev/null
"$app" --headless --ads none --data data --seconds 1 >third.log 2>&1
status=$?
[ "$status" -eq 0 ] || fail "a start after the first run was killed ended with status $status"
cat second.log
exit 0
