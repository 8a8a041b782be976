#!/usr/bin/env bash
# The real program asked for its help, its version and with options it does
# not know, with no display at all, in a fresh temporary home: each answers
# on the right output with the right status, and none opens a window or
# makes the data folder, the documents folder's log or any other file.
# Usage: command_line_test.sh PENWICK
set -uo pipefail
penwick="$1"
scratch="$(mktemp -d /tmp/penwick-cmdline-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home"
mkdir "$home"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run ARGS...: sets $status, $out and $err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" timeout 20 "$penwick" "$@" >"$scratch/out" 2>"$scratch/err"
  status=$?
  out="$(cat "$scratch/out")"
  err="$(cat "$scratch/err")"
}

version="$(sed -n 's/.*kPenwickVersion = "\(.*\)";/\1/p' \
  "$(dirname "$0")/../../settings/preferences.h")"
[ -n "$version" ] || fail "the version could not be read from the sources"

for help in --help -h; do
  run "$help"
  [ "$status" -eq 0 ] || fail "$help: status $status ($err)"
  [[ "$out" == "Usage: penwick [OPTION...] [FILE...]"* ]] || fail "$help: no usage line in: $out"
  for part in .pwkb .itx --version; do
    [[ "$out" == *"$part"* ]] || fail "$help: the usage does not name $part"
  done
  [ -z "$err" ] || fail "$help: wrote on the error output: $err"
done

run --version
[ "$status" -eq 0 ] || fail "--version: status $status ($err)"
[ "$out" = "Penwick $version" ] || fail "--version said '$out'"
[ -z "$err" ] || fail "--version: wrote on the error output: $err"

for option in --frobnicate -x --bogus=1; do
  run "$option" some.pwkb
  [ "$status" -eq 2 ] || fail "$option: status $status, not 2"
  [ -z "$out" ] || fail "$option: wrote on the standard output: $out"
  [[ "$err" == "penwick: unknown option '$option'"* ]] || fail "$option: said '$err'"
  [[ "$err" == *"penwick --help"* ]] || fail "$option: no hint to --help in '$err'"
done

left="$(find "$home" -mindepth 1)"
[ -z "$left" ] || fail "files were made in the home: $left"

[ "$failures" -eq 0 ] || exit 1
echo "command line answers: ok"
