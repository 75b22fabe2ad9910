#!/usr/bin/env bash
# The Windows program in a real window under Wine and a private X server:
# started with -F, it must show what the headless host draws for the same
# scene; one creature is carried onto the rocket and another into the cage
# with the right button; a third is saved as an egg and loaded back through
# the system's file dialogs, their names typed in; Escape ends the game.
# game.dat must then hold five creatures, one of them waiting at the cage.
# Usage: wine_window.sh WUZZLES_EXE WUZZLES_HEADLESS DAT_FOLDER WINE_PREFIX
set -u
game=$(realpath "$1") headless=$(realpath "$2") dat=$(realpath "$3") prefix=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
source "$here/wine_lib.sh"
source "$here/../desktop/picture_lib.sh"
trap wine_cleanup EXIT
require_tools import convert compare wine

[ -f "$game" ] || fail "no Windows program at $game"
[ -x "$headless" ] || fail "no program at $headless"
[ -f "$dat/background.bmp" ] || fail "no data folder at $dat"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

creature_xs=(145 215 285 355 425 495)
body_y=254
rocket_middle=(94 150)
cage=(539 119)
rest=(620 460)
# The creatures' band differs between runs (random genomes, wandering);
# everything above and below it must match.
still_regions=(640x200+0+0 640x170+0+310)
fuzz=3%

# Carries the creature nearest x on the creatures' row to the point given,
# with the right button, the game's pointer showing each step.
carry() {
  local x=$1 to_x=$2 to_y=$3
  take_hold_near "$x" "$body_y" || fail "the right button never took hold of a creature ($(cat "$work/pointer_diff"))"
  carry_held_to $(((held_x + to_x) / 2)) $(((body_y + to_y) / 2)) "$to_x" "$to_y" ||
    fail "the creature was not carried to ($to_x, $to_y) ($(cat "$work/pointer_diff"))"
}

wait_for_last_wine_session
start_xvfb 1024x768x24
convert "$dat/background.bmp" -depth 8 "png24:$work/background.png" || fail "cannot read background.bmp"

mkdir -p "$work/headless" "$work/play"
ln -s "$dat" "$work/headless/dat"
printf 'move %d %d\nwait 300\nscreenshot %s\nkey Escape\n' "${rest[@]}" "$work/headless.png" >"$work/script.txt"
(cd "$work/headless" && ASAN_OPTIONS=detect_leaks=0 exec timeout 120 "$headless" --no-sound --script "$work/script.txt" -- -F) \
  >"$work/headless.log" 2>&1 || fail "the headless run failed or did not end within 120 s: $(cat "$work/headless.log")"

ln -s "$dat" "$work/play/dat"
start_game "$work/play" wine "$game" -F
window=$(wait_for_window)
xdotool mousemove --window "$window" "${rest[@]}"
poll_until 60 still_parts_match || {
  for region in "${still_regions[@]}"; do
    echo "region $region: $(region_differences "$work/x.png" "$work/headless.png" "$region") pixels differ"
  done
  cp "$work/x.png" "${WZ_KEEP_SHOT:-/dev/null}" 2>/dev/null
  fail "the window does not show the headless host's picture"
}
cp "$work/x.png" "${WZ_KEEP_SHOT:-$work/kept.png}"
echo "ok: the window under Wine matches the headless picture"

# Answers the file dialog titled $1 by typing a name into it.
answer_dialog() {
  local title=$1 name=$2 dialog
  dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
  [ -n "$dialog" ] || fail "no '$title' dialog appeared"
  # Without a window manager the keyboard follows the pointer.
  xdotool mousemove --window "$dialog" 20 20
  poll_until 20 pointer_in "$dialog" || fail "the pointer is not over the '$title' dialog: $(xdotool getmouselocation)"
  # The save dialog offers a name: it is selected first, then typed over.
  xdotool key Home shift+End
  xdotool type --delay 50 "$name"
  xdotool key Return
  poll_until 20 bash -c "! xdotool search --onlyvisible --name '^$title\$' >/dev/null 2>&1" ||
    fail "the '$title' dialog did not close"
}
# First, while the drowsy creatures still stand where they started.
egg_windows_path="Z:$(echo "$work/play/fluffy" | tr / '\\')"
take_hold_near "${creature_xs[2]}" "$body_y" || fail "the right button never took hold of a creature ($(cat "$work/pointer_diff"))"
xdotool key s
answer_dialog "Save egg" "$egg_windows_path"
xdotool mouseup 3
egg="$work/play/fluffy.egg"
poll_until 10 test -s "$egg" || fail "no egg written at $egg"
grep -q $'\r' "$egg" && fail "the egg has carriage returns"
poll_until 20 arrow_follows "${rest[@]}" || fail "the game did not take the pointer back ($(cat "$work/pointer_diff"))"
xdotool key l
answer_dialog "Load egg" "$egg_windows_path.egg"
poll_until 20 arrow_follows "${rest[@]}" || fail "the game did not take the pointer back ($(cat "$work/pointer_diff"))"
game_running || fail "the game ended after the egg dialogs"
echo "ok: an egg saved and loaded through the file dialogs"

carry "${creature_xs[0]}" "${rocket_middle[@]}"
carry "${creature_xs[1]}" "${cage[@]}"
game_running || fail "the game ended while creatures were carried"
echo "ok: carried onto the rocket and into the cage"

press_keys "$window" Escape
expect_clean_exit 30
saved="$work/play/game.dat"
[ -f "$saved" ] || fail "no game.dat written at shut-down"
count=$(grep -cx '1' "$saved")
[ "$count" = 5 ] || fail "game.dat holds $count creatures, not 5 (one went up in the rocket): $(cat "$saved")"
[ "$(tail -n 1 "$saved")" = 0 ] || fail "game.dat does not end with its end marker"
grep -q $'\r' "$saved" && fail "game.dat has carriage returns"
# The record after each "1" line starts with the creature's x position; the
# one waiting stands exactly under the cage, while a creature wandering past
# it stands anywhere near.
caged=$(awk -v cage_x="${cage[0]}" 'prev == "1" { split($0, f, " "); if (f[1] + 0 == cage_x) n++ } { prev = $0 } END { print n + 0 }' "$saved")
[ "$caged" = 1 ] || fail "no creature waits at the cage: $(cat "$saved")"
echo "ok: game.dat holds five creatures, one at the cage"
echo PASS
