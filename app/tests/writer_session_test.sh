#!/usr/bin/env bash
# A writer's sessions with the real program on the test display, each in a
# fresh home, driven by simulated keys and closed with the close request a
# window manager's close box sends (never a signal):
#   1. type in the pad, add a note and type in it, open and cancel a dialog,
#      close; the program exits 0 and the files hold what was typed; a second
#      start opens the same project with it;
#   2. Ctrl+Z right after typing in the pad takes the typing back, and right
#      after typing in a new note takes the typing back and keeps the note;
#   3. what was typed reaches the disk a few seconds after the writer pauses,
#      even when the program then dies without closing.
# Usage: writer_session_test.sh PENWICK CLOSE_REQUEST
set -uo pipefail
penwick="$1"
close_request="$2"
homes=()
trap 'kill -9 $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "${homes[@]}"' EXIT
failures=0
# The display server resets when its last client goes, and refuses clients
# while it does: one client stays connected between the program's starts.
xprop -root -spy >/dev/null 2>&1 &
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

new_home() {
  home="$(mktemp -d /tmp/penwick-writer-XXXXXX)"
  homes+=("$home")
  mkdir -p "$home/Documents" "$home/.config" "$home/.local/share"
  data="$home/.local/share/.com.penwick.prefs"
}

# start: runs the program in $home; sets $pid and $window.
start() {
  HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    "$penwick" >"$home/stdout.txt" 2>"$home/stderr.txt" &
  pid=$!
  window=""
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name '^Penwick - ' 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { fail "no main window appeared"; return 1; }
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}

type_text() { xdotool type --delay 30 "$1"; sleep 0.3; }
keys() { xdotool key "$@"; sleep 0.5; }

# close: the close box's request; waits for the program and checks it ended well.
close() {
  title="$(xdotool getwindowname "$window")"
  "$close_request" "$window"
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not end after the close request"
    kill -9 "$pid"
  fi
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "the program exited with $status: $(grep -aiE 'malloc|segmentation|abort|sanitizer|runtime error|corrupt' "$home/stderr.txt" | head -2)"
}

holds() {  # file text what
  grep -qsF "$2" $1 || fail "$3"
}
lacks() {
  ! grep -qsF "$2" $1 || fail "$3"
}

# 1. Typing, a note, a cancelled dialog, the close box, a second start.
new_home
start || exit 1
type_text "pad words"
keys shift+ctrl+1
type_text "note words"
keys ctrl+r
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Save File As' >/dev/null 2>&1 && break; sleep 0.2; done
keys Escape
xdotool windowfocus --sync "$window" 2>/dev/null
close
first_title="$title"
[ -s "$data/conf" ] || fail "conf was not written at close"
[ -s "$data/open_files" ] || fail "open_files was not written at close"
holds "$data/file_*/pad.txt" "pad words" "pad.txt lacks the pad's text"
holds "$data/file_*/space0/notes.xml" "note words" "notes.xml lacks the note's text"
start || exit 1
close
[ "$title" = "$first_title" ] || fail "the second start opened '$title' instead of '$first_title'"
holds "$data/file_*/pad.txt" "pad words" "the pad's text is gone after the second start"
holds "$data/file_*/space0/notes.xml" "note words" "the note is gone after the second start"

# 2. Undo right after typing.
new_home
start || exit 1
type_text "kept words"
keys ctrl+shift+1   # a note between two runs of typing in the pad
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 2 / 3)) click 1  # back into the pad
sleep 0.5
type_text " typo"
keys BackSpace BackSpace
keys ctrl+z
keys ctrl+shift+2
type_text "call bob"
keys ctrl+z
close
holds "$data/file_*/pad.txt" "kept words" "Ctrl+Z took more than the last typing from the pad"
lacks "$data/file_*/pad.txt" " ty" "Ctrl+Z right after typing in the pad left the typing"
[ "$(grep -o '<Sticky ' "$data"/file_*/space0/notes.xml | wc -l)" -eq 2 ] ||
  fail "Ctrl+Z right after typing in a new note did not keep both notes"
lacks "$data/file_*/space0/notes.xml" "call bob" "Ctrl+Z right after typing in a new note left the typing"

# 3. A pause saves; a crash afterwards loses nothing.
new_home
start || exit 1
type_text "paused words"
keys ctrl+shift+1
type_text "paused note"
sleep 7
kill -9 "$pid"
wait "$pid" 2>/dev/null
holds "$data/file_*/pad.txt" "paused words" "the pad was not saved after a pause"
holds "$data/file_*/space0/notes.xml" "paused note" "the note was not saved after a pause"

[ "$failures" -eq 0 ] || exit 1
echo "writer's sessions hold"
