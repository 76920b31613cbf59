#!/usr/bin/env bash
# A start without --data, in a home of its own: a data folder as earlier versions left it is moved
# to the XDG base directories (the preferences to the config folder, the analytics log to the state
# folder, the copies to the cache folder; the saved data stays), and the app runs on the moved
# preferences. Then with XDG_* unset, the folders under HOME are the defaults.
set -euo pipefail
app="$1"
tour="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config"
export XDG_CACHE_HOME="$work/xdg/cache" XDG_STATE_HOME="$work/xdg/state"
data="$XDG_DATA_HOME/addon-catalog"
mkdir -p "$data/FillData/v2" "$HOME"
printf '{"earlier-key":"kept"}' >"$data/preferences.json"
printf '{"event":"earlier"}\n' >"$data/analytics.jsonl"
# A database the app does not know: it adds its own tables beside, and keeps the row.
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("create table earlier(v)"); c.execute("insert into earlier values (42)"); c.commit()' "$data/FillData/savedData.db"
printf 'copy' >"$data/FillData/v2/earlier-copy.bin"

"$app" --headless --ads none --script "$tour" >"$work/run.log" 2>&1 || { cat "$work/run.log"; echo "FAIL: the run failed"; exit 1; }
failed=0
# check MESSAGE TEST...: the test as `[` reads it.
check() {
  local message="$1"
  shift
  [ "$@" ] || { echo "FAIL: $message"; failed=1; }
}
check "no preferences in the config folder" -f "$XDG_CONFIG_HOME/addon-catalog/preferences.json"
grep -q '"earlier-key"' "$XDG_CONFIG_HOME/addon-catalog/preferences.json" || { echo "FAIL: the earlier preferences were not kept"; failed=1; }
grep -q '"earlier"' "$XDG_STATE_HOME/addon-catalog/analytics.jsonl" || { echo "FAIL: the earlier analytics log was not moved"; failed=1; }
check "the earlier copies were not moved to the cache folder" -f "$XDG_CACHE_HOME/addon-catalog/FillData/v2/earlier-copy.bin"
check "the search index was not copied to the cache folder" -f "$XDG_CACHE_HOME/addon-catalog/FillData/v2/search.db"
saved=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select v from earlier").fetchone()[0])' "$data/FillData/savedData.db" 2>/dev/null || true)
[ "$saved" = 42 ] || { echo "FAIL: the saved data did not stay"; failed=1; }
check "the earlier preferences are still in the data folder" ! -e "$data/preferences.json"
check "the earlier copies are still in the data folder" ! -e "$data/FillData/v2"
check "a folder appeared under HOME although XDG_CONFIG_HOME is set" ! -e "$HOME/.config"

unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
"$app" --headless --ads none --script "$tour" >"$work/defaults.log" 2>&1 || { cat "$work/defaults.log"; exit 1; }
for folder in .config/addon-catalog .cache/addon-catalog/FillData .local/state/addon-catalog .local/share/addon-catalog/FillData; do
  check "no $folder under HOME" -d "$HOME/$folder"
done
[ "$failed" -eq 0 ] || { cat "$work/run.log"; exit 1; }
echo "PASS"
