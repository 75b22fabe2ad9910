#!/usr/bin/env bash
# `wuzzles --help` and `wuzzles --version` answer on stdout and exit 0
# without a display (so without opening a window) and without touching the
# folder they run in; the usage names the options, the environment and where
# creatures are saved.
# Usage: help_version.sh WUZZLES VERSION
set -u
game=$(realpath "$1") version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/here"
cd "$work/here" || exit 1
for word in --help --version; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 60 "$game" "$word" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "$word: exit status $status: $(cat "$work/err")"
  [ -s "$work/err" ] && fail "$word wrote on stderr: $(cat "$work/err")"
  cp "$work/out" "$work/$word.txt"
done
[ -z "$(ls -A "$work/here")" ] || fail "files appeared where the program ran: $(ls -A "$work/here")"

help="$work/--help.txt"
head -n 1 "$help" | grep -q '^Usage: wuzzles' || fail "the usage does not begin with 'Usage: wuzzles'"
for text in ' -F ' ' --window ' ' --help ' ' --version ' WUZZLES_SCALE XDG_DATA_HOME SDL_AUDIODRIVER \
            game.dat '.local/share/wuzzles'; do
  grep -qF -- "$text" "$help" || fail "the usage does not mention '$text'"
done
head -n 1 "$work/--version.txt" | grep -qx "wuzzles $version" || fail "version line: $(head -n 1 "$work/--version.txt")"

# A write error (a full disk) is a failure, not a silent success.
if [ -w /dev/full ]; then
  "$game" --help >/dev/full 2>/dev/null && fail "--help into a full device reported success"
fi
echo PASS
