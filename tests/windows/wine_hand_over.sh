#!/usr/bin/env bash
# The Windows program under Wine: a second copy started with an egg while
# the game plays in its folder hands the egg over and ends with status 0;
# the game that plays, woken by the inbox's change notice, hatches it (its
# genome is in game.dat after Escape).
# Usage: wine_hand_over.sh WUZZLES_EXE DAT_FOLDER WINE_PREFIX
set -u
game=$(realpath "$1") dat=$(realpath "$2") prefix=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
source "$here/wine_lib.sh"
trap wine_cleanup EXIT
require_tools wine xdotool

[ -f "$game" ] || fail "no Windows program at $game"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wait_for_last_wine_session
start_xvfb 1024x768x24

play="$work/play"
mkdir "$play"
ln -s "$dat" "$play/dat"
genome="40 c0 f0 5 ff 60 0 1 2 3 4 5 6 7 8 9 a b c d e f "
printf '10.000000 202\n%s\n' "$genome" >"$play/c.egg"
no_requests() { ! compgen -G "$play/inbox/*.request" >/dev/null; }

start_game "$play" wine "$game"
window=$(wait_for_window)
status=0
(cd "$play" && exec timeout 120 wine "$game" c.egg) >"$work/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second copy ended with status $status: $(cat "$work/second.log")"
game_running || fail "the game ended when the egg was handed to it"
poll_until 30 no_requests || fail "the game did not take the handed-over egg"
press_keys "$window" Escape
expect_clean_exit 30
grep -qxF "$genome" <(tr -d '\r' <"$play/game.dat") || fail "no creature of genome '$genome' in game.dat: $(cat "$play/game.dat")"
! grep -q "without notices" "$work/game.log" || fail "the system gave no notices of the inbox: the game looked at it now and then"
echo PASS
