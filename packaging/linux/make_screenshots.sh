#!/usr/bin/env bash
# Takes the screenshots the AppStream metadata shows from the real program:
# starts it in a fresh home on a private display, writes a few lines and
# notes the way a writer would, captures the window and closes it with the
# close request of a window manager's close box.
# Usage: packaging/linux/make_screenshots.sh [PENWICK] [CLOSE_REQUEST]
#        (defaults: build/penwick and build/close_request)
# Needs xvfb-run, xdotool and ImageMagick's import; writes
# packaging/linux/screenshots/*.png.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
penwick="$(realpath "${1:-$root/build/penwick}")"
close_request="$(realpath "${2:-$root/build/close_request}")"
out="$here/screenshots"

if [ -z "${PENWICK_SCREENSHOT_DISPLAY:-}" ]; then
  exec env PENWICK_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$penwick" "$close_request"
fi

home="$(mktemp -d /tmp/penwick-screenshots-XXXXXX)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
cd /
"$penwick" >"$home/output.txt" 2>&1 &
pid=$!
window=""
for _ in $(seq 300); do
  window="$(xdotool search --onlyvisible --name '^Penwick - ' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no Penwick window appeared"; exit 1; }

# 16:9, the shape software centres show.
xdotool windowmove "$window" 0 0 windowsize "$window" 1152 648
sleep 1.5
xdotool windowfocus --sync "$window"
sleep 0.3

type_text() { xdotool type --delay 15 "$1"; sleep 0.3; }
# new_note KEY TEXT FROM_X FROM_Y TO_X TO_Y: a note of the colour KEY, typed
# in, then dragged by its gum strip from where new notes appear to (TO_X, TO_Y).
new_note() {
  xdotool key "$1"
  sleep 0.6
  type_text "$2"
  xdotool mousemove --window "$window" "$3" "$4"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  for step in $(seq 20); do
    xdotool mousemove --window "$window" $(($3 + ($5 - $3) * step / 20)) $(($4 + ($6 - $4) * step / 20))
    sleep 0.03
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.4
}

type_text "The lighthouse keeper had not spoken to anyone in eleven days. "
type_text "On the twelfth, a boat came around the point, low in the water, "
type_text "and he went down the steps to meet it."
xdotool key Return Return
type_text "Mara stood in the bow with her hand over her eyes."
new_note shift+ctrl+1 "Ask Mara about the boat" 200 49 960 80
new_note shift+ctrl+3 "Chapter 2: the storm" 218 67 1000 330
new_note shift+ctrl+5 "Eleven days or twelve?" 236 86 170 400
# The pad takes the keyboard again, so no note shows a caret.
xdotool mousemove --window "$window" 600 500 click 1
sleep 1

mkdir -p "$out"
import -window "$window" "$out/writing-desk.png"

"$close_request" "$window"
for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"
echo "wrote $out/writing-desk.png"
