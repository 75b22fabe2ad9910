#!/usr/bin/env bash
# Files dropped on the real window (an XDND drop, as a file manager makes
# it): an egg hatches where it fell, and a drop holding an egg that cannot be
# read and a file that is no egg is told once, naming both.
# Usage: file_drop.sh PROGRAM XDND_DROP DAT LSAN_SUPPRESSIONS
set -u
program=$(realpath "$1") xdnd_drop=$(realpath "$2") dat=$(realpath "$3") suppressions=$(realpath "$4")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools
sanitizer_environment "$suppressions"
# Full screen, the GL driver's leaks at exit cannot be suppressed by name
# (see egg_files.sh).
export ASAN_OPTIONS=detect_leaks=0
start_xvfb 1024x768x24

game_dir=$(fresh_folder game)
eggs="$work/dropped eggs ü"
mkdir -p "$eggs"
genome="a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 "
printf '145.000000 284\n%s\n' "$genome" >"$eggs/my egg #1.egg"
echo "not an egg" >"$eggs/notes.txt"

start_game "$game_dir" "$program"
# The 640 x 480 picture fills the 1024 x 768 screen: the pointer at 160 on
# the screen is at 100 in the picture.
drop_files 160 480 "$eggs/my egg #1.egg" || fail "the window did not take the egg"
drop_files 800 480 "$eggs/gone.egg" "$eggs/notes.txt" || fail "the window did not take the files"
poll_until 30 grep -q 'could not be read' "$work/game.log" || fail "the unreadable egg was not told"
# The game waits in its box; the end of the session closes the box, and the
# game saves as it ends.
kill -TERM "$game_pid"
expect_clean_exit 20

[ "$(grep -c 'could not be read' "$work/game.log")" -eq 1 ] || fail "the unreadable egg was not told once"
grep -qF "$eggs/gone.egg" "$work/game.log" || fail "the message does not name gone.egg"
grep -qF "$eggs/notes.txt" "$work/game.log" || fail "the message does not name the file that is no egg"
# The egg's creature, at the x where it was dropped, on the top ground line.
grep -B1 -xF "$genome" "$game_dir/game.dat" | grep -qx '100.000000 202' ||
  fail "no creature of the dropped egg at x 100 in game.dat: $(cat "$game_dir/game.dat")"
[ "$(grep -cx '1' "$game_dir/game.dat")" -eq 7 ] || fail "game.dat does not hold seven creatures: $(cat "$game_dir/game.dat")"
echo PASS
