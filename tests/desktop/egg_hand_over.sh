#!/usr/bin/env bash
# A second copy started with eggs while the game plays in its folder hands
# them to the game, which hatches them: their genomes are in game.dat after
# Escape. The second copy ends at once with status 0; a request left in the
# inbox before the game started (a copy that raced with the end of another)
# hatches too; a bad egg handed over is named once; a second copy without
# eggs still refuses.
# Usage: egg_hand_over.sh PROGRAM DAT LSAN_SUPPRESSIONS
set -u
program=$(realpath "$1") dat=$(realpath "$2") suppressions=$(realpath "$3")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools import convert xwininfo
sanitizer_environment "$suppressions"
# Full screen, the GL driver's leaks at exit cannot be suppressed by name
# (see smoke.sh and scaled_picture.sh).
export ASAN_OPTIONS=detect_leaks=0
start_xvfb 1024x768x24

game_dir=$(fresh_folder game)
eggs="$work/my eggs"
mkdir -p "$eggs"
genome_a="a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 "
genome_c="40 c0 f0 5 ff 60 0 1 2 3 4 5 6 7 8 9 a b c d e f "
printf '145.000000 284\n%s\n' "$genome_a" >"$eggs/a.egg"
printf '10.000000 202\n%s\n' "$genome_c" >"$eggs/c.egg"

no_requests() { ! compgen -G "$game_dir/inbox/*.request" >/dev/null; }

# Runs a second copy in the game's folder; sets `second_status`.
second_copy() {
  second_status=0
  (cd "$game_dir" && exec timeout 20 "$program" "$@") >>"$work/second.log" 2>&1 || second_status=$?
}

# Left by a copy that found the folder held just as the last game ended.
mkdir -p "$game_dir/inbox"
printf 'wuzzles hand-over 1\n1\n%s\0' "$eggs/a.egg" >"$game_dir/inbox/0-raced.request"

start_game "$game_dir" "$program"
window=$(wait_for_window)
poll_until 20 no_requests || fail "the request left before the start was not taken"

second_copy "$eggs/c.egg"
[ "$second_status" -eq 0 ] || fail "the second copy ended with status $second_status: $(cat "$work/second.log")"
game_running || fail "the game ended when eggs were handed to it"
poll_until 20 no_requests || fail "the running game did not take the handed-over egg"

# Without eggs a second copy still refuses, with its box until it is ended.
(cd "$game_dir" && exec "$program") >"$work/refused.log" 2>&1 &
refused_pid=$!
poll_until 30 grep -q 'already running' "$work/refused.log" || fail "a second copy without eggs did not refuse"
kill -s TERM "$refused_pid"
poll_until 10 eval '! kill -0 $refused_pid 2>/dev/null' || fail "the refusing copy did not end"
status=0
wait "$refused_pid" || status=$?
[ "$status" -eq 1 ] || fail "the refusing copy ended with status $status, not 1"

# A bad egg is told by the game that plays, once, naming the file.
second_copy "$eggs/gone.egg"
[ "$second_status" -eq 0 ] || fail "handing over a bad egg ended with status $second_status"
poll_until 20 grep -qF "$eggs/gone.egg" "$work/game.log" || fail "the bad egg was not named"
press_message_box_button || fail "the game's box for the bad egg did not show or did not go when its button was pressed"
press_keys "$window" Escape
expect_clean_exit 20

[ "$(grep -cF "$eggs/gone.egg" "$work/game.log")" -eq 1 ] || fail "the bad egg was not told once"
for genome in "$genome_a" "$genome_c"; do
  grep -qxF "$genome" "$game_dir/game.dat" || fail "no creature of genome '$genome' in game.dat: $(cat "$game_dir/game.dat")"
done
# The six fresh creatures and the two eggs.
[ "$(grep -cx '1' "$game_dir/game.dat")" -eq 8 ] || fail "game.dat does not hold eight creatures: $(cat "$game_dir/game.dat")"
! grep -qE 'Sanitizer|runtime error' "$work/game.log" "$work/second.log" || fail "the sanitizers reported an error"
! grep -q "without notices" "$work/game.log" || fail "the system gave no notices of the inbox: the game looked at it now and then"
echo PASS
