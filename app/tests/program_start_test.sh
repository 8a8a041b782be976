#!/usr/bin/env bash
# Starts the real program twice in a fresh temporary home on the test
# display, checks what the first start lays down and that a second copy
# running beside the first opens a project of its own, then ends both the
# way a session end does (SIGTERM) and checks what they saved.
set -euo pipefail
penwick="$1"
home="$(mktemp -d /tmp/penwick-start-XXXXXX)"
trap 'kill -9 $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/Documents"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
data="$home/.local/share/.com.penwick.prefs"

fail() { echo "FAIL: $*"; exit 1; }

wait_for_window() {  # title
  for _ in $(seq 100); do
    if xwininfo -root -tree | grep -qF "\"$1\""; then return 0; fi
    sleep 0.1
  done
  fail "no window titled '$1'"
}

# The window is shown before the loop starts, so the log line that says the
# loop is running may follow the window by a moment.
wait_for_log_line() {  # line
  for _ in $(seq 100); do
    if grep -qF "<log>$1</log>" "$home/Documents/.pw.log" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  fail "log lacks the line '$1'"
}

"$penwick" & first=$!
wait_for_window "Penwick - New Project 1 : "
[ -d "$data/user_moods" ] || fail "no user_moods folder"
[ -d "$data/extra" ] || fail "no extra folder"
[ -d "$home/Documents/Projects" ] || fail "no documents Projects folder"
wait_for_log_line "Running Main Loop"
wait_for_log_line "Acquired Process Lock"
[ ! -e "$data/conf" ] || fail "conf written before the first save"

"$penwick" & second=$!
wait_for_window "Penwick - New Project 2 : "

[ -f "$data/file_0/pinfo.xml" ] && [ -f "$data/file_1/pinfo.xml" ] || fail "the two copies did not open two folders"
[ "$(grep uuid "$data/file_0/pinfo.xml")" != "$(grep uuid "$data/file_1/pinfo.xml")" ] || fail "the two projects share an identifier"

# Each copy saves the lists it knows of when it ends; the one ending last
# writes the file.
kill -TERM "$second"
wait "$second" || fail "second copy did not end cleanly"
kill -TERM "$first"
wait "$first" || fail "first copy did not end cleanly"

[ -f "$data/conf" ] || fail "conf not written at close"
grep -q '<version>1.5.4</version>' "$data/conf" || fail "conf lacks the version"
keys="$(grep -o '^ <[a-z_-]*' "$data/conf" | sed 's/^ <//' | grep -v '^version$')"
[ "$keys" = "$(printf '%s\n' "$keys" | LC_ALL=C sort)" ] || fail "conf keys not in byte order"
[ -f "$data/open_files" ] || fail "open_files not written"
grep -q "<dir>$data/file_0</dir>" "$data/open_files" || fail "file_0 not registered"
grep -q "<title>New Project 1</title>" "$data/open_files" || fail "the project is not listed"
echo "program start and close: ok"
