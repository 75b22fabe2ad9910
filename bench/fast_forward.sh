#!/usr/bin/env bash
# How many times faster than real time the headless game runs on the fresh
# six creatures: CPU time of 100 s of virtual play, less the CPU time of a
# run that starts and stops at once (start-up and shut-down).
# Target: at least 1000 x.
# Usage: fast_forward.sh BUILD_DIR [VIRTUAL_SECONDS]   (prints the factor)
set -eu
build=$(realpath "$1")
seconds=${2:-100}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$(realpath "$here/../dat")" "$work/dat"

# CPU seconds (user + system) of one run of the given script.
cpu_of() {
  rm -f "$work/game.dat"
  printf '%b' "$1" >"$work/script.txt"
  (cd "$work" && command time -f '%U %S' -o "$work/time.txt" \
    "$build/app/wuzzles-headless" --no-sound --clock 1000 --script script.txt >/dev/null 2>&1)
  awk '{ print $1 + $2 }' "$work/time.txt"
}

best() { # the smallest of three runs: the machine is shared
  local a b c
  a=$(cpu_of "$1"); b=$(cpu_of "$1"); c=$(cpu_of "$1")
  printf '%s\n%s\n%s\n' "$a" "$b" "$c" | sort -g | head -n 1
}

idle=$(best "wait 0\n")
full=$(best "wait $((seconds * 1000))\n")
awk -v s="$seconds" -v f="$full" -v i="$idle" \
  'BEGIN { d = f - i; if (d <= 0) d = 0.001; printf "%.0f\n", s / d }'
