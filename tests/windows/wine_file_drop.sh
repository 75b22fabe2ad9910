#!/usr/bin/env bash
# The Windows program's window under Wine takes files dropped on it: the same
# XDND drop as on Linux, which Wine's X11 driver hands to the window as
# WM_DROPFILES. An egg in a folder with a name beyond ASCII hatches where it
# fell; a file that is no egg is told in the game's box.
# Usage: wine_file_drop.sh WUZZLES_EXE XDND_DROP DAT_FOLDER WINE_PREFIX
set -u
game=$(realpath "$1") xdnd_drop=$(realpath "$2") dat=$(realpath "$3") prefix=$(realpath "$4")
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

mkdir -p "$work/play"
ln -s "$dat" "$work/play/dat"
eggs="$work/dropped eggs ü"
mkdir -p "$eggs"
genome="40 c0 f0 5 ff 60 0 1 2 3 4 5 6 7 8 9 a b c d e f "
printf '145.000000 284\n%s\n' "$genome" >"$eggs/ég #2.egg"
echo "not an egg" >"$eggs/notes.txt"

# -F: the 640 x 480 picture in its own window at the screen's corner, so the
# screen's 100 is the picture's.
start_game "$work/play" wine "$game" -F
drop_files 100 300 "$eggs/ég #2.egg" || fail "the window did not take the egg"
drop_files 300 300 "$eggs/notes.txt" || fail "the window did not take the file"
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Wuzzles$' 2>/dev/null | head -n 1)
[ -n "$box" ] || fail "no message told of the file that is no egg"
# A box may miss a key sent before it has settled: Return again until it goes
# (a Return that reaches the game does nothing there).
box_gone() { ! xdotool search --onlyvisible --name '^Wuzzles$' >/dev/null 2>&1; }
dismiss_box() {
  xdotool mousemove --window "$box" 20 20 key Return
  poll_until 2 box_gone
}
poll_until 20 dismiss_box || fail "the message box stayed open after Return"
press_keys "$(wait_for_window)" Escape
expect_clean_exit 30

saved="$work/play/game.dat"
[ -f "$saved" ] || fail "no game.dat written at shut-down"
grep -B1 -xF "$genome" "$saved" | grep -qx '100.000000 202' ||
  fail "no creature of the dropped egg at x 100 in game.dat: $(cat "$saved")"
[ "$(grep -cx '1' "$saved")" -eq 7 ] || fail "game.dat does not hold seven creatures: $(cat "$saved")"
echo PASS
