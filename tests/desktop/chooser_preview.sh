#!/usr/bin/env bash
# The built-in chooser shows the selected egg's creature beside its list: in
# a screenshot, the picture beside the list is the thumbnailer's painting of
# that egg (the game's own), pixel for pixel; an egg that cannot be read
# shows no picture, and the game goes on.
# Usage: chooser_preview.sh WUZZLES THUMBNAILER DAT LSAN_SUPPRESSIONS
set -u
game=$(realpath "$1") thumbnailer=$(realpath "$2") dat=$(realpath "$3") suppressions=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/xvfb_lib.sh"
trap cleanup EXIT
require_tools import convert compare
sanitizer_environment "$suppressions"
# A key typed into the window goes through X's input-method modules, whose
# leaks cannot be told from ours (see egg_dialogs.sh).
export ASAN_OPTIONS="detect_leaks=0"

mkdir -p "$work/play" "$work/home/Documents"
ln -s "$dat" "$work/play/dat"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
eggs="$work/home/Documents"
printf 'not an egg at all\n' >"$eggs/a-bad.egg"
printf '145.000000 284\n%s\n' "a3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 " >"$eggs/b-good.egg"

start_xvfb 1024x768x24
# No zenity or kdialog on the path: the game's own chooser.
start_game "$work/play" env PATH=/nonexistent SDL_RENDER_DRIVER=software "$game" -F
window=$(wait_for_window)

# The preview box, inside its frame, where the chooser over the 640 x 480
# picture puts it.
box=142x142+461+114
preview_shot() { x_shot "$work/x.png" && crop "$work/x.png" "$box" "$work/box.png"; }
# Pixels in the box that are not its white paper.
painted() { convert "$work/box.png" -fill black +opaque white -fill white -opaque white -negate -format '%[fx:mean*w*h]' info:; }
box_is_blank() { preview_shot && [ "$(painted)" = 0 ]; }
box_is_painted() { preview_shot && [ "$(painted)" -gt 100 ] 2>/dev/null; }

press_keys "$window" l
# The last entry is the good egg; the one before it, the bad one.
poll_until 30 box_is_blank || fail "the chooser's preview box was not shown"
xdotool key End
poll_until 20 box_is_painted || fail "the selected egg's creature was not shown"
convert "$work/box.png" -trim +repage "$work/creature.png"
# The creature is shown at a whole multiple of its size: one of the
# thumbnailer's sizes from there up draws the same pixels.
trimmed=$(convert "$work/creature.png" -format '%[fx:max(w,h)]' info:)
same_as_thumbnail() {
  local size
  for size in $(seq "$trimmed" $((trimmed + 24))); do
    "$thumbnailer" -s "$size" --data "$dat" "$eggs/b-good.egg" "$work/thumb.png" || fail "the thumbnailer failed"
    convert "$work/thumb.png" -background white -flatten -trim +repage "$work/thumb-white.png"
    [ "$(compare -metric AE "$work/creature.png" "$work/thumb-white.png" null: 2>&1)" = 0 ] && return 0
  done
  return 1
}
same_as_thumbnail || fail "the preview is not the thumbnailer's painting of the egg at any size"

xdotool key Up
poll_until 20 box_is_blank || fail "an egg that cannot be read showed a picture"
xdotool key Escape
game_running || fail "the game ended in the chooser"
press_keys "$window" Escape
expect_clean_exit 30
echo PASS
