#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR, prefix /usr, as the
# Debian package does), checks the installed tree against installed_files.txt
# and the desktop entry, AppStream data, MIME types and manual page with the
# tools the desktop itself uses, then starts the installed program from "/"
# on the test display in a fresh home and checks that its window shows the
# desk drawn from the installed pictures. The window is closed with a window
# manager's close request.
# Usage: install_test.sh BUILD_DIR CLOSE_REQUEST VERSION
set -uo pipefail
build="$1"
close_request="$2"
version="$3"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(mktemp -d /tmp/penwick-install-XXXXXX)"
home="$(mktemp -d /tmp/penwick-install-home-XXXXXX)"
trap 'kill -9 $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$root" "$home"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
need() {  # tool package
  command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (Debian package $2; scripts/setup.sh test installs it)"; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need xmllint libxml2-utils
need update-mime-database shared-mime-info
need import imagemagick
need xdotool xdotool

DESTDIR="$root" cmake --install "$build" --prefix /usr >"$home/install.txt" 2>&1 ||
  { cat "$home/install.txt"; fail "cmake --install failed"; exit 1; }

# 1. The tree, file by file.
actual="$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)"
if ! differences="$(diff <(echo "$actual") "$here/installed_files.txt")"; then
  fail "the installed tree differs from installed_files.txt ('<' installed only, '>' listed only):"
  echo "$differences"
fi
[ -x "$root/usr/bin/penwick" ] || fail "bin/penwick is not executable"

# 2. The desktop files, as installed.
share="$root/usr/share"
desktop-file-validate "$share/applications/com.penwick.Penwick.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/com.penwick.Penwick.metainfo.xml" >"$home/appstream.txt" 2>&1 ||
  { cat "$home/appstream.txt"; fail "appstreamcli validate"; }
grep -qF "<release version=\"$version\"" "$share/metainfo/com.penwick.Penwick.metainfo.xml" ||
  fail "the AppStream data names no release $version, the project's version"
for screenshot in $(grep -o 'screenshots/[a-z0-9_-]*\.png' "$share/metainfo/com.penwick.Penwick.metainfo.xml"); do
  [ -f "$here/../$screenshot" ] || fail "the AppStream data shows $screenshot, which packaging/linux lacks"
done
mime="$share/mime/packages/com.penwick.Penwick.mime.xml"
schema="$(ls /usr/share/shared-mime-info/shared-mime-info.rng /usr/share/xml/shared-mime-info/*.rng 2>/dev/null | head -1)"
if [ -n "$schema" ]; then
  xmllint --noout --relaxng "$schema" "$mime" || fail "xmllint: the MIME types do not follow $schema"
else
  xmllint --noout "$mime" || fail "xmllint: the MIME types are not well-formed XML"
fi
# update-mime-database reads the file the way the desktop will: it warns on
# anything it does not understand, and names each type's icon.
mkdir -p "$home/share"
cp -r "$share/mime" "$home/share/mime"
XDG_DATA_DIRS="$home/share" update-mime-database "$home/share/mime" 2>"$home/mime-warnings.txt" ||
  fail "update-mime-database failed"
[ ! -s "$home/mime-warnings.txt" ] || { cat "$home/mime-warnings.txt"; fail "update-mime-database warned"; }
for type in notebook:pwkb project:itx; do
  name="application/x-penwick-${type%%:*}"
  grep -qxF "50:$name:*.${type##*:}" "$home/share/mime/globs2" || fail "$name is not known by *.${type##*:}"
  icon="${name//\//-}"
  grep -qxF "$name:$icon" "$home/share/mime/icons" || fail "$name does not name the icon $icon"
  for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$share/icons/hicolor/$size/mimetypes/$icon.png" ] || fail "no $size icon for $name"
  done
  [ -f "$share/icons/hicolor/scalable/mimetypes/$icon.svg" ] || fail "no scalable icon for $name"
done
man --warnings -l "$share/man/man1/penwick.1.gz" >/dev/null 2>"$home/man-warnings.txt" || fail "man cannot show penwick.1"
[ ! -s "$home/man-warnings.txt" ] || { cat "$home/man-warnings.txt"; fail "the manual page has warnings"; }
gzip -t "$share/man/man1/penwick.1.gz" || fail "penwick.1.gz is not gzip"

# 3. The installed program, started from another folder.
[ -n "${DISPLAY:-}" ] || { fail "no display to start the installed program on"; exit 1; }
mkdir -p "$home/Documents"
(cd / && HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  exec "$root/usr/bin/penwick" >"$home/output.txt" 2>&1) &
pid=$!
window=""
for _ in $(seq 300); do
  window="$(xdotool search --onlyvisible --name '^Penwick - ' 2>/dev/null | head -1)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$home/output.txt"; fail "the installed program showed no window"; exit 1; }
sleep 2
import -window "$window" "$home/window.png" || fail "could not capture the window"
# The desk left of the pad is the brown card mood when the pictures were
# found, and the toolkit's plain grey when they were not.
desk="$(convert "$home/window.png" -crop 120x200+70+250 -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)"
read -r red green blue <<<"${desk:-0 0 0}"
if ! [ "$red" -ge 100 ] || ! [ "$red" -ge $((blue + 40)) ]; then
  mkdir -p "$build/screenshots" && cp "$home/window.png" "$build/screenshots/installed_program.png"
  fail "the desk is not drawn (mean colour $red $green $blue; see $build/screenshots/installed_program.png)"
fi
"$close_request" "$window"
for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  fail "the installed program did not end after the close request"
  kill -9 "$pid"
fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { cat "$home/output.txt"; fail "the installed program exited with $status"; }
[ -s "$home/.local/share/.com.penwick.prefs/conf" ] || fail "the installed program saved no preferences"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree, desktop files and installed program: ok"
