#!/usr/bin/env bash
# The window as a desktop shows it: it carries the game's icon and class, and
# Alt+Enter switches between full screen and a normal, resizable window (and
# back) while the game goes on. In the window, made wider than the picture's
# aspect, a creature carried by screen coordinates into the rocket leaves
# the population. --window starts in that window.
# Usage: desktop_window.sh WUZZLES DAT_FOLDER LSAN_SUPPRESSIONS
set -u
game=$(realpath "$1") dat=$(realpath "$2") suppressions=$(realpath "$3")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools import convert compare xprop

app_id=io.github.wuzzles.Wuzzles
sanitizer_environment "$suppressions"
# The GL driver's leaks at exit cannot be suppressed by name (see smoke.sh).
export ASAN_OPTIONS=detect_leaks=0
start_xvfb 1024x768x24

# Each switch makes a new window; these follow the one on show.
window=""
geometry() { xdotool getwindowgeometry --shell "$window" 2>/dev/null | tr '\n' ' '; }
has_geometry() {
  window=$(xdotool search --onlyvisible --name 'Tessel-V0.9-Window' 2>/dev/null | tail -n 1)
  [ -n "$window" ] && [[ "$(geometry)" == *"X=$1 Y=$2 WIDTH=$3 HEIGHT=$4 "* ]]
}
expect_geometry() {
  poll_until 20 has_geometry "$@" || fail "$label: expected a $3x$4 window at $1,$2, got: $(geometry)"
}
# Resizable: no fixed maximum size among the size hints.
resizable() { ! xprop -id "$window" WM_NORMAL_HINTS | grep -q 'maximum size: \(640\|1024\)'; }
# The keys go once the pointer is seen over the window on show.
alt_enter() {
  xdotool mousemove 300 300
  poll_until 10 pointer_in "$window" || fail "$label: the pointer is not over the window: $(xdotool getmouselocation)"
  xdotool keydown alt key Return keyup alt
}
pixel() { convert "$work/x.png" -format "%[pixel:p{$1,$2}]" info:; }
# grep -c prints 0 itself when nothing matches; only a missing file needs the default.
records() { local n; n=$(grep -c '^1$' "$work/$label/game.dat" 2>/dev/null) || true; echo "${n:-0}"; }
new_field() {
  mkdir -p "$work/$label"
  ln -s "$dat" "$work/$label/dat"
}
# Screen position of a field position, for a picture scaled num/den and
# placed at (left, top).
to_screen_x() { echo $((left + $1 * num / den)); }
to_screen_y() { echo $((top + $1 * num / den)); }
field_shown() {
  import -window root "$work/x.png" 2>/dev/null && [[ "$(pixel "$(to_screen_x 320)" "$(to_screen_y 20)")" != *"(0,0,0)"* ]]
}

label=fullscreen-first
new_field
start_game "$work/$label" "$game"
wait_for_window >/dev/null
expect_geometry 0 0 1024 768
# The icon: a width and a height of 64, then 64 x 64 ARGB pixels. It is set
# just after the window is mapped, so it may take a moment to appear.
icon_complete() {
  icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>&1)
  [[ "$icon" == "_NET_WM_ICON = 64, 64, "* ]] && [ $(($(grep -o ',' <<<"$icon" | wc -l) + 1)) -eq $((2 + 64 * 64)) ]
}
poll_until 10 icon_complete || fail "no complete 64 x 64 icon on the window: ${icon:0:80}"
xprop -id "$window" WM_CLASS | grep -qF "\"$app_id\"" || fail "window class: $(xprop -id "$window" WM_CLASS)"

# Into the desktop window, centred, then wider than 4:3: the picture is
# 500 rows high (scale 25/24), 666 wide, in the middle of the 1000 columns.
alt_enter
expect_geometry 192 144 640 480
resizable || fail "the desktop window cannot be resized"
xdotool windowmove "$window" 0 0 windowsize "$window" 1000 500
expect_geometry 0 0 1000 500
left=167 top=0 num=25 den=24
# The window's old contents may linger until the game draws at the new size.
is_black() { [[ "$1" == *"(0,0,0)"* || "$1" == "gray(0)" ]]; }
letterboxed() { field_shown && is_black "$(pixel 20 250)" && is_black "$(pixel 980 250)"; }
poll_until 20 letterboxed ||
  fail "the resized window does not show the picture between black bars: $(pixel 20 250) $(pixel 500 20) $(pixel 980 250)"
# The field as the game drew it, taken back from the screen; scaled by 25/24
# it comes back blurred (see pointer_is).
picture_shot() {
  import -window root "$work/x.png" 2>/dev/null &&
    convert "$work/x.png" -crop "666x500+$left+$top" +repage -sample '640x480!' "$1"
}
pointer_blurred=1
fuzz=3%
convert "$dat/background.bmp" -depth 8 "png24:$work/background.png" || fail "cannot read background.bmp"
point_at() { xdotool mousemove "$(to_screen_x "$1")" "$(to_screen_y "$2")" "${@:3}"; }
# Only a drop mapped onto the rocket through the letterbox removes the
# creature; anywhere else it falls back to a ledge.
take_hold_near 145 254 || fail "$label: the right button never took hold of a creature ($(cat "$work/pointer_diff"))"
carry_held_to 120 200 94 150 || fail "$label: the creature was not carried onto the rocket ($(cat "$work/pointer_diff"))"

# Back to full screen: the game goes on in a window covering the desktop.
alt_enter
expect_geometry 0 0 1024 768
left=0 top=0 num=8 den=5
poll_until 20 field_shown || fail "the field is not shown after going back to full screen"
game_running || fail "the game ended while switching"
press_keys "$window" Escape
expect_clean_exit 20
count=$(records)
[ "$count" -eq 5 ] || fail "$label: game.dat holds $count creatures, not 5: the carry in the resized window missed the rocket"
echo "ok: $label ($(records) creatures left)"

label=window-first
new_field
start_game "$work/$label" "$game" --window
wait_for_window >/dev/null
expect_geometry 192 144 640 480
resizable || fail "$label: the window cannot be resized"
alt_enter
expect_geometry 0 0 1024 768
alt_enter
expect_geometry 192 144 640 480
press_keys "$window" Escape
expect_clean_exit 20
[ "$(records)" -eq 6 ] || fail "$label: game.dat does not hold the six fresh creatures"
echo "ok: $label ($(records) creatures left)"
echo PASS
