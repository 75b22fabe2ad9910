#!/usr/bin/env bash
# The program run from a build (not installed) in a folder without dat says
# once what is missing and where it looked, exits 1, and writes nothing
# there: no game.dat. The dummy video driver has no message boxes, so the
# box's text on stderr is all there is.
# Usage: missing_data.sh WUZZLES
set -u
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/here"
cd "$work/here" || exit 1
status=0
ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" -F >"$work/out" 2>"$work/err" ||
  status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$work/err")"
[ "$(grep -c 'missing' "$work/err")" -eq 1 ] || fail "not said once: $(cat "$work/err")"
grep -qF "$work/here/dat" "$work/err" || fail "the message does not say where it looked: $(cat "$work/err")"
[ -z "$(ls -A "$work/here")" ] || fail "files appeared where the program ran: $(ls -A "$work/here")"
echo PASS
