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

"$penwick" & first=$!
wait_for_window "Penwick - New Project 1 : "
[ -d "$data/user_moods" ] || fail "no user_moods folder"
[ -d "$data/extra" ] || fail "no extra folder"
[ -d "$home/Documents/Projects" ] || fail "no documents Projects folder"
grep -q '<log>Running Main Loop</log>' "$home/Documents/.pw.log" || fail "log lacks the start-up lines"
grep -q '<log>Acquired Process Lock</log>' "$home/Documents/.pw.log" || fail "log lacks the process lock line"
[ ! -e "$data/conf" ] || fail "conf written before the first save"

"$penwick" & second=$!
wait_for_window "Penwick - New Project 2 : "

kill -TERM "$first" "$second"
wait "$first" || fail "first copy did not end cleanly"
wait "$second" || fail "second copy did not end cleanly"

[ -f "$data/conf" ] || fail "conf not written at close"
grep -q '<version>1.5.4</version>' "$data/conf" || fail "conf lacks the version"
keys="$(grep -o '^ <[a-z_-]*' "$data/conf" | sed 's/^ <//' | grep -v '^version$')"
[ "$keys" = "$(printf '%s\n' "$keys" | LC_ALL=C sort)" ] || fail "conf keys not in byte order"
[ -f "$data/open_files" ] || fail "open_files not written"
[ "$(grep -c '<dir>' "$data/open_files")" = 2 ] || fail "the two copies did not open two folders"
grep -q "<dir>$data/file_0</dir>" "$data/open_files" || fail "file_0 not registered"
grep -q "<dir>$data/file_1</dir>" "$data/open_files" || fail "file_1 not registered"
echo "program start and close: ok"
