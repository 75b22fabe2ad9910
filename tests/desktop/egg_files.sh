#!/usr/bin/env bash
# Eggs named on the command line hatch in as an import does, in a real
# window: their genomes are in game.dat after Escape. The eggs' folder holds
# "-F" and "/F", which must leave the game full screen; the eggs that cannot
# be read are named in one message.
# Usage: egg_files.sh PROGRAM DAT LSAN_SUPPRESSIONS
set -u
program=$(realpath "$1") dat=$(realpath "$2") suppressions=$(realpath "$3")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools xwininfo import convert
sanitizer_environment "$suppressions"
# Full screen, the GL driver's leaks at exit cannot be suppressed by name
# (see smoke.sh and scaled_picture.sh).
export ASAN_OPTIONS=detect_leaks=0
start_xvfb 1024x768x24

game_dir="$work/game"
eggs="$work/Fotos/-F eggs"
mkdir -p "$game_dir" "$eggs/folder.egg"
ln -s "$dat" "$game_dir/dat"
genome_a="a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 "
genome_b="40 c0 f0 5 ff 60 0 1 2 3 4 5 6 7 8 9 a b c d e f "
printf '145.000000 284\n%s\n' "$genome_a" >"$eggs/a.egg"
printf '10.000000 202\n%s\n' "$genome_b" >"$eggs/b.EGG"

start_game "$game_dir" "$program" "$eggs/a.egg" "$eggs/gone.egg" "$eggs/b.EGG" "$eggs/folder.egg"
poll_until 30 grep -q 'could not be read' "$work/game.log" || fail "the unreadable eggs were not reported"
window=$(wait_for_window)
geometry=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$geometry" = 1024x768 ] || fail "a path holding -F or /F changed the window: $geometry"
# The message is the game's own box; its OK button is pressed, then Escape
# ends the game.
press_message_box_button || fail "the box telling of the unreadable eggs did not go when its button was pressed"
press_keys "$window" Escape
expect_clean_exit 20

[ "$(grep -c 'could not be read' "$work/game.log")" -eq 1 ] || fail "the unreadable eggs were not told once"
for name in gone.egg folder.egg; do
  grep -qF "$eggs/$name" "$work/game.log" || fail "the message does not name $name"
done
grep -qF "$eggs/a.egg" <(grep -A3 'could not be read' "$work/game.log") && fail "a readable egg was reported"
for genome in "$genome_a" "$genome_b"; do
  grep -qxF "$genome" "$game_dir/game.dat" || fail "no creature of genome '$genome' in game.dat: $(cat "$game_dir/game.dat")"
done
# The six fresh creatures and the two eggs.
[ "$(grep -cx '1' "$game_dir/game.dat")" -eq 8 ] || fail "game.dat does not hold eight creatures: $(cat "$game_dir/game.dat")"
echo PASS
