#!/bin/sh
# A first start whose data folder holds FIFOs where its files belong (the preferences and the
# saved data, both opened by every start): neither is waited on; each is set aside as a damaged
# file is, and the start reaches the catalog's ready button. A start that opened one of them
# would wait for ever; `timeout` turns that into a failure.
#   special-data-files.sh APP TOUR WORK_FOLDER
set -u
app="$1"
tour="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work/data/FillData"
cd "$work" || exit 1
for file in preferences.json FillData/savedData.db; do mkfifo "data/$file"; done

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \
  "$app" --headless --ads none --data data --script "$tour" >run.log 2>&1
status=$?
cat run.log
fail() { echo "FAIL: $*"; ls -la data data/FillData; exit 1; }
[ "$status" -ne 124 ] || fail "the start waited on a FIFO"
[ "$status" -eq 0 ] || fail "the tour ended with status $status"
[ -p data/preferences.json.corrupt ] || fail "the preferences FIFO was not kept aside"
[ -f data/preferences.json ] || fail "no preferences file was written"
[ -z "$(find data/FillData -maxdepth 1 -name 'savedData.db.corrupt-*' -type p)" ] && fail "the saved-data FIFO was not set aside"
[ -f data/FillData/savedData.db ] || fail "no saved data were started"
exit 0
