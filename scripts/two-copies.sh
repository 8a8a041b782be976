#!/usr/bin/env bash
# Two copies of Penwick on one fresh data folder, many times: the second
# starts 0 to 2 seconds after the first, each types its own line into its
# pad (focused by window id) and is closed with the close request a window
# manager's close box sends. Each run checks that the copies hold different
# working folders (their locks), that neither folder goes while its copy
# runs, that both exit cleanly, that both typed lines are in the pads on disk,
# that the writing history holds both copies' words and that the next start
# lists both projects. Everything runs under one Xvfb.
# Usage: scripts/two-copies.sh [RUNS] [PENWICK] [CLOSE_REQUEST]
#   (50 runs, build/penwick and build/close_request by default)
# Needs xvfb-run and xdotool; prints one line per failed check and a summary,
# and exits 1 when any run failed.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-50}"
penwick="$(realpath "${2:-$root/build/penwick}")"
close_request="$(realpath "${3:-$root/build/close_request}")"
[ -x "$penwick" ] && [ -x "$close_request" ] ||
  { echo "two copies: build penwick and close_request first"; exit 2; }
if [ -z "${PENWICK_TWO_COPIES_DISPLAY:-}" ]; then
  # -noreset: the display server would otherwise reset whenever its last
  # client goes, and refuse the next one meanwhile.
  exec env PENWICK_TWO_COPIES_DISPLAY=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$runs" "$penwick" "$close_request"
fi

homes=()
trap 'kill -9 $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "${homes[@]}"' EXIT
failed_runs=0
run_failures=0
fail() { echo "run $run: $*"; run_failures=$((run_failures + 1)); }

# start NAME: starts a copy in $home; sets pid_NAME.
start() {
  HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    "$penwick" >"$home/$1.out" 2>"$home/$1.err" &
  printf -v "pid_$1" '%s' $!
}
# window_of PID: the copy's main window, waited for up to 30 s.
window_of() {
  local w=""
  for _ in $(seq 300); do
    w="$(xdotool search --all --onlyvisible --pid "$1" --name '^Penwick - ' 2>/dev/null | head -1)"
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}
# held_folders PID: the working folders whose lock the process holds.
held_folders() {
  for fd in /proc/"$1"/fd/*; do readlink "$fd"; done 2>/dev/null |
    sed -n 's|^\(.*/file_[0-9]*\)/lock$|\1|p' | sort -u
}
# close_copy NAME WINDOW: the close box's request, then the copy's end.
close_copy() {
  local pid_var="pid_$1" status
  local pid="${!pid_var}"
  "$close_request" "$2"
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "copy $1 did not end after the close request"
    kill -9 "$pid"
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "copy $1 exited with $status: $(head -c 300 "$home/$1.err")"
}
# watch NAME: notes in $home/gone.NAME when the copy's working folder goes
# while the copy runs.
watch() {
  local pid_var="pid_$1" folder_var="folder_$1"
  local pid="${!pid_var}" folder="${!folder_var}"
  while kill -0 "$pid" 2>/dev/null; do
    [ -d "$folder" ] || { echo "$folder" >"$home/gone.$1"; break; }
    sleep 0.05
  done
}

for run in $(seq "$runs"); do
  run_failures=0
  home="$(mktemp -d /tmp/penwick-two-copies-XXXXXX)"
  homes+=("$home")
  mkdir -p "$home/Documents" "$home/.config" "$home/.local/share"
  offset_ms=$(((RANDOM * 32768 + RANDOM) % 2001))
  offset="$(printf '%d.%03d' $((offset_ms / 1000)) $((offset_ms % 1000)))"
  start a
  sleep "$offset"
  start b
  window_a="$(window_of "$pid_a")"
  window_b="$(window_of "$pid_b")"
  if [ -z "$window_a" ] || [ -z "$window_b" ]; then
    fail "a main window did not appear (a: '${window_a}', b: '${window_b}', offset $offset s)"
    kill -9 "$pid_a" "$pid_b" 2>/dev/null
    wait 2>/dev/null
    failed_runs=$((failed_runs + 1))
    continue
  fi
  sleep 1
  folder_a="$(held_folders "$pid_a")"
  folder_b="$(held_folders "$pid_b")"
  [ "$(wc -w <<<"$folder_a")" -eq 1 ] || fail "copy a holds '${folder_a//$'\n'/ }', not one folder"
  [ "$(wc -w <<<"$folder_b")" -eq 1 ] || fail "copy b holds '${folder_b//$'\n'/ }', not one folder"
  [ "$folder_a" != "$folder_b" ] || fail "both copies hold $folder_a"
  [ -n "$folder_a" ] && watch a &
  [ -n "$folder_b" ] && watch b &
  title_a="$(xdotool getwindowname "$window_a")"
  title_b="$(xdotool getwindowname "$window_b")"

  line_a="copy a of run $run was here"
  line_b="copy b of run $run was here"
  for copy in a b; do
    window_var="window_$copy"
    line_var="line_$copy"
    xdotool windowfocus --sync "${!window_var}" 2>/dev/null
    sleep 0.3
    xdotool type --delay 20 "${!line_var}"
    sleep 0.3
  done
  others="$(xdotool search --onlyvisible --name '.' 2>/dev/null |
    while read -r w; do xdotool getwindowname "$w"; done | grep -E 'Error|In Use' | head -1)"
  [ -z "$others" ] || fail "a copy showed '$others'"

  # Either copy may close first.
  if [ $((RANDOM % 2)) -eq 0 ]; then first=a; second=b; else first=b; second=a; fi
  first_window="window_$first"
  second_window="window_$second"
  close_copy "$first" "${!first_window}"
  close_copy "$second" "${!second_window}"

  for copy in a b; do
    [ -s "$home/gone.$copy" ] && fail "copy $copy's folder $(cat "$home/gone.$copy") went while it ran"
  done
  grep -qsF "$line_a" "$folder_a/pad.txt" ||
    fail "copy a's line is not in its pad ($folder_a, '$title_a', offset $offset s)"
  grep -qsF "$line_b" "$folder_b/pad.txt" ||
    fail "copy b's line is not in its pad ($folder_b, '$title_b', offset $offset s)"

  # Both copies' words of the day are in the writing history, whichever
  # saved it last.
  words=$(($(wc -w <<<"$line_a") + $(wc -w <<<"$line_b")))
  history="$home/.local/share/.com.penwick.prefs/writing_history.xml"
  grep -qsF "<day date=\"$(date +%F)\" words=\"$words\"" "$history" ||
    fail "the writing history does not hold both copies' $words words: $(grep -s '<day' "$history")"

  # The next start lists both projects, whichever copy wrote the lists last.
  start c
  window_c="$(window_of "$pid_c")"
  if [ -n "$window_c" ]; then
    close_copy c "$window_c"
    for folder in "$folder_a" "$folder_b"; do
      grep -qsF "<dir>$folder</dir>" "$home/.local/share/.com.penwick.prefs/open_files" ||
        fail "the next start does not list the project in $folder"
    done
  else
    fail "no main window appeared for the next start"
    kill -9 "$pid_c" 2>/dev/null
  fi
  [ "$run_failures" -eq 0 ] || failed_runs=$((failed_runs + 1))
  rm -rf "$home"
done

echo "two copies: $((runs - failed_runs)) of $runs runs held"
[ "$failed_runs" -eq 0 ]
