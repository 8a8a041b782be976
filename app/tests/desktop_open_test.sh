#!/usr/bin/env bash
# Files opened from the desktop, with the real program started as the
# desktop entry starts it ("penwick FILE"), several copies on one home:
#   1. while a copy runs, a second start with a project file (.itx) opens a
#      window of its own with the project imported, and both close well;
#   2. while a copy runs, a start with a note book is refused: another copy
#      works in the data folder, and nothing of it is replaced;
#   3. the same note book started alone replaces the projects and shows its
#      pad.
# Usage: desktop_open_test.sh PENWICK CLOSE_REQUEST
set -uo pipefail
penwick="$1"
close_request="$2"
home="$(mktemp -d /tmp/penwick-desktop-XXXXXX)"
trap 'kill -9 $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/Documents" "$home/.config" "$home/.local/share" "$home/files"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
data="$home/.local/share/.com.penwick.prefs"
failures=0
# The display server resets when its last client goes: one stays connected.
xprop -root -spy >/dev/null 2>&1 &
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A project file and a note book: zip archives of a working folder and of a
# data folder.
pack() {  # folder archive
  (cd "$1" && zip -q -r -X "$2" .) || fail "could not pack $2"
}
mkdir -p "$home/story/space0"
printf 'imported words' >"$home/story/pad.txt"
pack "$home/story" "$home/files/Story.itx"
mkdir -p "$home/nb/file_0/space0" "$home/nb/user_moods"
printf 'note book words' >"$home/nb/file_0/pad.txt"
printf '<conf/>\n' >"$home/nb/conf"
printf '<moods/>\n' >"$home/nb/user_moods/moods.conf"
pack "$home/nb" "$home/files/Kept.pwkb"

# window_of PID: the first shown window of the process whose name starts so.
window_of() {  # pid title-pattern
  local found=""
  for _ in $(seq 300); do
    found="$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1)"
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}
start() {  # sets $pid; arguments go to the program
  "$penwick" "$@" >>"$home/out.txt" 2>>"$home/err.txt" &
  pid=$!
}
close() {  # pid window
  "$close_request" "$2"
  for _ in $(seq 150); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    fail "copy $1 did not end after the close request"
    kill -9 "$1"
  fi
  wait "$1" || fail "copy $1 exited with $?"
}
press_in() {  # title-pattern key: answers a dialog once it shows
  local dialog=""
  for _ in $(seq 100); do
    dialog="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || { fail "no dialog '$1'"; return 1; }
  sleep 0.5
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key --window "$dialog" "$2"
  sleep 0.5
}

# 1. A copy runs; a second start imports the project file into its own window.
start
first=$pid
first_window="$(window_of "$first" '^Penwick - ')"
[ -n "$first_window" ] || { fail "the first copy showed no window"; exit 1; }
first_title="$(xdotool getwindowname "$first_window")"
start "$home/files/Story.itx"
second=$pid
second_window="$(window_of "$second" "^Penwick - .* : $home/files/Story.itx\$")"
[ -n "$second_window" ] || fail "the second copy did not show the project file: $(xdotool search --name '^Penwick' getwindowname %@ 2>/dev/null | tr '\n' '|')"
[ -n "$second_window" ] && close "$second" "$second_window"
grep -lsF 'imported words' "$data"/file_*/pad.txt >/dev/null || fail "no working folder holds the imported pad"

# 2. A note book while a copy works in the data folder: refused, nothing replaced.
start "$home/files/Kept.pwkb"
third=$pid
press_in '^Save the current note book\?$' Return   # No is the default: do not save
press_in '^Error$' Return
third_window="$(window_of "$third" '^Penwick - ')"
grep -qF "another copy holds" "$home/Documents/.pw.log" || fail "the log does not say why the note book was refused"
[ -n "$third_window" ] && close "$third" "$third_window"
[ "$(xdotool getwindowname "$first_window" 2>/dev/null)" = "$first_title" ] || fail "the first copy's window changed"
! grep -lsF 'note book words' "$data"/file_*/pad.txt >/dev/null || fail "the note book replaced the projects of a running copy"
close "$first" "$first_window"

# 3. The same note book alone replaces the projects.
start "$home/files/Kept.pwkb"
alone=$pid
press_in '^Save the current note book\?$' Return
alone_window="$(window_of "$alone" '^Penwick - ')"
sleep 1
grep -lsF 'note book words' "$data"/file_*/pad.txt >/dev/null || fail "the note book was not opened by a copy alone"
grep -qF "Setting notebookfile to $home/files/Kept.pwkb" "$home/Documents/.pw.log" || fail "the note book was not restored"
[ -n "$alone_window" ] && close "$alone" "$alone_window"

if grep -aiE 'malloc|segmentation|abort|sanitizer|runtime error' "$home/err.txt"; then
  fail "a copy crashed"
fi
[ "$failures" -eq 0 ] || exit 1
echo "files opened from the desktop: ok"
