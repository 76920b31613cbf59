#!/usr/bin/env bash
# The app in a real window (Xvfb) on a desktop of the test's own: a home, XDG folders and a MIME
# database with the add-on type, nothing of the machine's user. Two runs walk a tour by object
# names (--window), each on fresh saved data.
#  1. An application is registered for the type (a desktop entry whose program records what it
#     gets): the file arrives byte for byte, the page names the application, the add-on page and
#     the card say "Sent", and My add-ons lists it.
#  2. No application takes the type: the page says so, and "Save to Downloads" writes the file
#     into the downloads folder that user-dirs.dirs names.
# Skips (exit 77) when Xvfb, xdotool, gio or update-mime-database is missing.
set -euo pipefail
app="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/xvfb.sh"
window_test_setup "$work" gio update-mime-database xdg-mime cmp
trap 'kill $xvfb 2>/dev/null || true' EXIT

# A desktop of its own: the MIME database knows the add-on type; GNOME's tools answer xdg-mime.
desktop() {
  local root="$1"
  mkdir -p "$root/home/.local/share/applications" "$root/home/.config" "$root/share/mime/packages"
  cp "$source_dir/packaging/org.example.addon_catalog.mime.xml" "$root/share/mime/packages/"
  update-mime-database "$root/share/mime" >/dev/null 2>&1
  export HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_CONFIG_HOME="$root/home/.config"
  export XDG_CACHE_HOME="$root/home/.cache" XDG_STATE_HOME="$root/home/.local/state"
  export XDG_DATA_DIRS="$root/share:/usr/share" XDG_CURRENT_DESKTOP=GNOME
  unset DBUS_SESSION_BUS_ADDRESS
}

# The way to an add-on's open-mod page with its file downloaded, as a first start takes it.
cat >"$work/to-open-mod.tour" <<'TOUR'
frames 2
wait 2
tap-name AcceptButton
frames 2
wait 10
tap-name LoadedButton
wait 1
tap-name NextButton
wait 0.5
tap-name NextButton
wait 0.5
tap-name NextButton
wait 0.5
tap-name NextButton
wait 1
tap-name AddonsListButton
wait 2
tap-name AddonsListCardElementsContainer
wait 3
tap-name RewardButton
wait 1
tap-name YesButton
wait 3
expect-text The add-on is ready.
TOUR

run() {
  local name="$1"
  "$app" --window --ads none --seed 1 --data "$work/$name/data" --script "$work/$name.tour" >"$work/$name.log" 2>&1 ||
    { echo "FAIL: the $name tour"; tail -20 "$work/$name.log"; exit 1; }
}

# 1. A game that takes the type.
desktop "$work/one"
cat >"$work/one/game.sh" <<GAME
#!/bin/sh
cp "\$1" "$work/one/received.addon"
printf '%s\n' "\$1" >"$work/one/received.path"
GAME
chmod +x "$work/one/game.sh"
cat >"$XDG_DATA_HOME/applications/test-game.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Test Game
Exec=$work/one/game.sh %f
MimeType=application/x-addon-catalog-addon;
NoDisplay=true
ENTRY
# The user's choice of application for the type, as a desktop's "open with" stores it.
xdg-mime default test-game.desktop application/x-addon-catalog-addon
{
  cat "$work/to-open-mod.tour"
  cat <<'TOUR'
tap-name OpenAddonButton
wait 4
expect-text Sent to Test Game.
back
wait 2
expect-text Sent
dump shots/addon-page.dump
screenshot shots/addon-page.png
back
wait 2
dump shots/list.dump
screenshot shots/list.png
back
wait 1
tap-name MyAddonsButton
wait 2
expect-text Sent to Test Game ·
dump shots/my-addons.dump
screenshot shots/my-addons.png
TOUR
} >"$work/one.tour"
(cd "$work/one" && run one)
[ -s "$work/one/received.path" ] || { echo "FAIL: the game received nothing"; exit 1; }
sent=$(cat "$work/one/received.path")
original="$(dirname "$app")/assets/${sent#*/FillData/}"
cmp "$work/one/received.addon" "$original" || { echo "FAIL: the game got other bytes than $original"; exit 1; }
grep -q '"path":"[^"]*AddonPageElementsContainer/[^"]*SentMark/Label","rect":[^}]*"text":"Sent"' \
  "$work/one/shots/addon-page.dump" || { echo "FAIL: the add-on page does not mark the add-on as sent"; exit 1; }
grep -q '"path":"[^"]*AddonsListCardElementsContainer/SentMark/Label","rect":[^}]*"text":"Sent"' \
  "$work/one/shots/list.dump" || { echo "FAIL: the card does not mark the add-on as sent"; exit 1; }
grep -q '"path":"[^"]*MyAddonsCardElementsContainer/AddonNameText"' "$work/one/shots/my-addons.dump" ||
  { echo "FAIL: My add-ons has no card"; exit 1; }

# 2. Nothing takes the type; the downloads folder is the one user-dirs.dirs names.
desktop "$work/two"
printf 'XDG_DOWNLOAD_DIR="$HOME/Fetched"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
{
  cat "$work/to-open-mod.tour"
  cat <<'TOUR'
tap-name OpenAddonButton
wait 3
expect-text No application on this computer opens add-on files.
tap-name SaveToDownloadsButton
wait 3
expect-text Saved to ~/Fetched/
screenshot shots/saved.png
TOUR
} >"$work/two.tour"
(cd "$work/two" && run two)
saved=$(find "$HOME/Fetched" -name '*.addon' -type f)
[ "$(printf '%s\n' "$saved" | grep -c .)" = 1 ] || { echo "FAIL: not one file in the downloads folder: $saved"; exit 1; }
cmp "$saved" "$(find "$(dirname "$app")/assets" -name "$(basename "$saved")" -type f | head -1)" ||
  { echo "FAIL: the saved file differs from the catalog's"; exit 1; }
echo "the file reached the game and was marked sent; without a game it was saved to $saved"
