#!/usr/bin/env bash
# The picture scaled up on the desktop: full screen on a desktop wider than
# 4:3 (the picture keeps its aspect, with black bars at the sides), or the
# window made twice as large with WUZZLES_SCALE. Either way the pointer maps
# onto the 640 x 480 field, so a creature carried from its place into the
# rocket leaves the population, and outside the picture the screen is black.
# Usage: scaled_picture.sh fullscreen|window-x2 WUZZLES DAT_FOLDER LSAN_SUPPRESSIONS
set -u
mode=$1
game=$(realpath "$2") dat=$(realpath "$3") suppressions=$(realpath "$4")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools import convert compare

sanitizer_environment "$suppressions"
# The GL driver's leaks at exit cannot be suppressed by name (see smoke.sh).
export ASAN_OPTIONS=detect_leaks=0
case "$mode" in
  fullscreen)
    # 480 rows fill 800, so the picture is scaled by 5/3 and centred: 1066
    # wide, starting at x = 107. Black: the side bars.
    start_xvfb 1280x800x24
    game_args=()
    offset=107 num=5 den=3
    black_points=("20 400" "1260 400" "20 20")
    ;;
  window-x2)
    # A borderless 1280 x 960 window at the top-left; black: the desktop
    # beside and below it.
    start_xvfb 1600x1200x24
    export WUZZLES_SCALE=2
    game_args=(-F)
    offset=0 num=2 den=1
    black_points=("1500 400" "400 1100")
    ;;
  *) fail "unknown mode $mode" ;;
esac
to_screen_x() { echo $(((offset * den + $1 * num) / den)); }
to_screen_y() { echo $(($1 * num / den)); }
pixel() { convert "$work/x.png" -format "%[pixel:p{$1,$2}]" info:; }
# grep -c prints 0 itself when nothing matches; only a missing file needs the default.
records() { local n; n=$(grep -c '^1$' "$work/field/game.dat" 2>/dev/null) || true; echo "${n:-0}"; }

mkdir -p "$work/field"
ln -s "$dat" "$work/field/dat"
start_game "$work/field" "$game" "${game_args[@]}"
window=$(wait_for_window)
# The window shows before the field is built; wait for the first frame.
first_frame_shown() {
  import -window root "$work/x.png" 2>/dev/null && [[ "$(pixel "$(to_screen_x 320)" "$(to_screen_y 20)")" != *"(0,0,0)"* ]]
}
poll_until 30 first_frame_shown || fail "the field never appeared"

# The field as the game drew it, 640 x 480, taken back from the screen.
picture_shot() {
  import -window root "$work/x.png" 2>/dev/null &&
    convert "$work/x.png" -crop "$((640 * num / den))x$((480 * num / den))+$offset+0" +repage -sample '640x480!' "$1"
}
fuzz=3%
convert "$dat/background.bmp" -depth 8 "png24:$work/background.png" || fail "cannot read background.bmp"
# A creature may have woken and walked by now: the one nearest (145, 254)
# is looked for on the screen, taken by its body and carried into the
# rocket at (94, 150), the game's own pointer showing each step. Scaled by
# 5/3 it comes back from the screen blurred, and is told by a looser measure.
[ "$den" = 1 ] || pointer_blurred=1
point_at() { xdotool mousemove "$(to_screen_x "$1")" "$(to_screen_y "$2")" "${@:3}"; }
take_hold_near 145 254 || fail "the right button never took hold of a creature ($(cat "$work/pointer_diff"))"
carry_held_to 120 200 94 150 || fail "the creature was not carried onto the rocket ($(cat "$work/pointer_diff"))"

# Outside the picture the screen is black, inside it is not.
black_outside() {
  import -window root "$work/x.png" 2>/dev/null || return 1
  for point in "${black_points[@]}"; do
    colour=$(pixel $point)
    [[ $colour == *"(0,0,0)"* ]] || return 1
  done
  colour=$(pixel "$(to_screen_x 320)" "$(to_screen_y 20)")
  [[ $colour != *"(0,0,0)"* ]]
}
poll_until 10 black_outside || fail "the picture is not where it belongs: ($point) is $colour"

press_keys "$window" Escape
expect_clean_exit 20
count=$(records)
[ "$count" -eq 5 ] || fail "game.dat holds $count creatures, not 5: the carry missed"
echo PASS
