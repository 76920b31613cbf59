#!/bin/sh
# The add-on type as a desktop sees it: the package's definition taken into a database of its own
# (nothing of the machine's own is changed), then asked about files by the desktop's type lookup.
# Every add-on file of the default catalog is of the type, whatever add-on extension it carries;
# text under an extension the type only claims by content stays text, and a .zip stays a zip.
# Skipped (77) where shared-mime-info or gio is missing.
set -eu
definition="$1" catalog="$2" work="$3"
command -v update-mime-database >/dev/null && command -v gio >/dev/null || { echo "no shared-mime-info or gio"; exit 77; }
rm -rf "$work" && mkdir -p "$work/share/mime/packages" "$work/files"
export XDG_DATA_DIRS="$work/share:/usr/share" XDG_DATA_HOME="$work/home"
cp "$definition" "$work/share/mime/packages/"
update-mime-database "$work/share/mime"
type_of() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
expect() {
  got="$(type_of "$1")"
  [ "$got" = "$2" ] || { echo "FAIL: $1 is '$got', expected '$2'"; exit 1; }
}
ours=application/x-addon-catalog-addon
count=0
for file in "$catalog"/*/*/*.addon; do
  expect "$file" "$ours"
  # By content too: the glob alone would call a text file named .addon an add-on.
  cp "$file" "$work/files/by-content.world"
  expect "$work/files/by-content.world" "$ours"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "FAIL: no add-on file under $catalog"; exit 1; }
sample="$(ls "$catalog"/*/*/*.addon | head -n 1)"
for extension in pack world skin template; do
  cp "$sample" "$work/files/sample.$extension"
  expect "$work/files/sample.$extension" "$ours"
done
printf 'a note\n' >"$work/files/note.template"
expect "$work/files/note.template" text/plain
cp "$sample" "$work/files/sample.zip"
expect "$work/files/sample.zip" application/zip
echo "$count catalog add-on files and every add-on extension are $ours"
