#!/usr/bin/env bash
# Starts the app N times, headless and briefly, several runs at once, and counts the runs that
# crashed. A crash that shows once in a few thousand starts (two threads racing at start-up)
# needs this many starts to show at all; running them side by side loads the machine, which makes
# such races likelier.
#
#   scripts/stress-start.sh N [JOBS]
#
# JOBS runs at a time (default: the number of processors). Each run gets a fresh data folder and
# SDL's driver variables unset, as on a server, and lasts STRESS_SECONDS of the manual clock
# (default 0.5). ADDON_CATALOG names the executable (default: the first that exists of
# build/release, build/release-tests and build/dev). A crash is a run ended by a signal or with a
# sanitizer's report; a run still going after 120 s counts as hung; any other failing exit status
# counts as failed. The logs of those runs are kept, and the last line sums up. Exit status: 0
# when every run ended well, 1 otherwise, 2 on a bad argument.
set -uo pipefail

usage() { echo "usage: scripts/stress-start.sh N [JOBS]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
runs="$1"
jobs="${2:-$(nproc)}"
[[ "$runs" =~ ^[1-9][0-9]*$ && "$jobs" =~ ^[1-9][0-9]*$ ]] || usage

root="$(cd "$(dirname "$0")/.." && pwd)"
app="${ADDON_CATALOG:-}"
if [ -z "$app" ]; then
  for preset in release release-tests dev; do
    if [ -x "$root/build/$preset/src/addon-catalog" ]; then
      app="$root/build/$preset/src/addon-catalog"
      break
    fi
  done
fi
[ -n "$app" ] && [ -x "$app" ] || { echo "stress-start: no executable; build a preset or set ADDON_CATALOG" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/stress-start.XXXXXX")"
export STRESS_APP="$app" STRESS_WORK="$work" STRESS_SECONDS="${STRESS_SECONDS:-0.5}"
echo "stress-start: $runs starts of $app, $jobs at a time; logs in $work"

# One start; appends "RUN OUTCOME STATUS" to the results and keeps the log of a bad outcome.
one() {
  local run="$1" log="$STRESS_WORK/run-$1.log" outcome=ok status
  env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout -k 5 120 \
    "$STRESS_APP" --headless --ads none --data "$STRESS_WORK/data-$run" --seconds "$STRESS_SECONDS" >"$log" 2>&1
  status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    outcome=hung
  elif [ "$status" -gt 128 ] || grep -q "Sanitizer" "$log"; then
    outcome=crashed
  elif [ "$status" -ne 0 ]; then
    outcome=failed
  fi
  rm -rf "$STRESS_WORK/data-$run"
  if [ "$outcome" = ok ]; then rm -f "$log"; else echo "stress-start: run $run $outcome (status $status): $log"; fi
  echo "$run $outcome $status" >>"$STRESS_WORK/results"
}
export -f one

seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one {}'

count() { grep -c " $1 " "$work/results" || true; }
crashed=$(count crashed)
hung=$(count hung)
failed=$(count failed)
done_runs=$(wc -l <"$work/results")
echo "stress-start: $done_runs starts, $crashed crashed, $hung hung, $failed failed"
[ "$crashed" -eq 0 ] && [ "$hung" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$done_runs" -eq "$runs" ]
