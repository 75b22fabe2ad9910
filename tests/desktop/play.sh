#!/usr/bin/env bash
# A player's session in a real X window: the windowed game starts with six
# fresh creatures; one is carried onto the rocket with the right button,
# another is poked, the help picture is opened and closed, and Escape ends
# the game. The window must show what the headless host draws for the same
# scene, and game.dat must then hold five creatures.
# Usage: play.sh WUZZLES WUZZLES_HEADLESS DAT_FOLDER LSAN_SUPPRESSIONS
set -u
game=$(realpath "$1") headless=$(realpath "$2") dat=$(realpath "$3") suppressions=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/xvfb_lib.sh"
source "$here/picture_lib.sh"
trap cleanup EXIT
require_tools import convert compare

[ -x "$game" ] || fail "no program at $game"
[ -x "$headless" ] || fail "no program at $headless"
[ -f "$dat/background.bmp" ] || fail "no data folder at $dat"
sanitizer_environment "$suppressions"

# Where the fresh creatures stand; their bodies are centred 30 px higher.
creature_xs=(145 215 285 355 425 495)
body_y=254
rocket_middle=(94 150)
# Where the pointer rests while pictures are compared: the game draws its
# own cursor there in both hosts.
rest=(620 460)
# The creatures' band differs between runs (random genomes, wandering);
# everything above and below it must match.
still_regions=(640x200+0+0 640x170+0+310)
fuzz=3%

creature_count() { grep -cx '1' "$1"; }

start_xvfb 1024x768x24
convert "$dat/background.bmp" -depth 8 "png24:$work/background.png" || fail "cannot read background.bmp"

# The headless host's picture of the same scene.
mkdir -p "$work/headless" "$work/play"
ln -s "$dat" "$work/headless/dat"
printf 'move %d %d\nwait 300\nscreenshot %s\nkey Escape\n' "${rest[@]}" "$work/headless.png" >"$work/script.txt"
(cd "$work/headless" && ASAN_OPTIONS=detect_leaks=0 exec timeout 120 "$headless" --no-sound --script "$work/script.txt" -- -F) \
  >"$work/headless.log" 2>&1 || fail "the headless run failed or did not end within 120 s: $(cat "$work/headless.log")"
[ -f "$work/headless.png" ] || fail "the headless run made no screenshot"

# The software renderer keeps the leak check meaningful (see smoke.sh).
ln -s "$dat" "$work/play/dat"
start_game "$work/play" env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$game" -F
window=$(wait_for_window)
xdotool mousemove --window "$window" "${rest[@]}"

# Sky, rocket at rest, birdcage and the ground below the creatures are
# the headless host's to the pixel (within the colour depth's rounding).
poll_until 30 still_parts_match || {
  for region in "${still_regions[@]}"; do
    echo "region $region: $(region_differences "$work/x.png" "$work/headless.png" "$region") pixels differ"
  done
  fail "the window does not show the headless host's picture"
}
cp "$work/x.png" "$work/first.png"

# Each creature is drawn where it stands: its body is not the background.
for x in "${creature_xs[@]}"; do
  patch="9x9+$((x - 4))+$((body_y - 4))"
  differing=$(region_differences "$work/first.png" "$work/background.png" "$patch")
  [ "$differing" -gt 0 ] 2>/dev/null || fail "no creature drawn at ($x, $body_y): $differing"
done
echo "ok: the window matches the headless picture and shows six creatures"

# Carry the first creature onto the rocket with the right button.
take_hold_near "${creature_xs[0]}" "$body_y" || fail "the right button never took hold of a creature ($(cat "$work/pointer_diff"))"
carry_held_to 120 200 "${rocket_middle[@]}" || fail "the creature was not carried onto the rocket ($(cat "$work/pointer_diff"))"
game_running || fail "the game ended after the drop"

# Poke another creature: the arrow shown there says the game took the move
# before the click.
poll_until 30 creature_near "${creature_xs[2]}" "$body_y" || fail "no creature left on row $body_y"
poke_x=$(cat "$work/creature_x")
point_at "$poke_x" "$body_y"
poll_until 10 pointer_is mouse00 "$poke_x" "$body_y" || fail "the pointer did not come to the creature ($(cat "$work/pointer_diff"))"
xdotool click 1
game_running || fail "the game ended after the poke"

# The help picture covers the play field, and Enter takes it away.
help_shown() {
  x_shot "$work/x.png" && [ "$(region_differences "$work/x.png" "$work/help.png" 640x480+0+0)" -lt 200 ] 2>/dev/null
}
help_gone() {
  x_shot "$work/x.png" && [ "$(region_differences "$work/x.png" "$work/help.png" 640x480+0+0)" -gt 10000 ] 2>/dev/null
}
convert "$dat/help.bmp" -depth 8 "png24:$work/help.png" || fail "cannot read help.bmp"
press_keys "$window" F1
poll_until 10 help_shown || fail "F1 did not show the help picture"
press_keys "$window" Return
poll_until 10 help_gone || fail "Enter did not close the help picture"
game_running || fail "the game ended after the help picture"
echo "ok: carried, poked, help shown and closed"

press_keys "$window" Escape
expect_clean_exit 20
saved="$work/play/game.dat"
[ -f "$saved" ] || fail "no game.dat written at shut-down"
count=$(creature_count "$saved")
[ "$count" = 5 ] || fail "game.dat holds $count creatures, not 5 (one went up in the rocket)"
[ "$(tail -n 1 "$saved")" = 0 ] || fail "game.dat does not end with its end marker"
echo "ok: game.dat holds five creatures"
echo PASS
