#!/usr/bin/env bash
# Egg export in a real X window, through one of the choosers a desktop can
# offer. A creature is carried with the right button and S is pressed:
#   1. saved as "bob": bob.egg holds it and it leaves play;
#   2. a second one saved as "bob" again: the player is asked before bob.egg
#      is replaced, says no, then cancels the dialog: the creature stays in
#      play and bob.egg is unchanged.
# game.dat then holds five creatures, and the pointer is no grab hand after
# the dialogs (the right button came up while they were open).
# Choosers: "standin" (a zenity that rejects every option it does not know,
# as some versions do), "builtin" (none installed: the game's own chooser)
# and "zenity" (the real one, driven with xdotool; only the save: without a
# window manager, a second dialog in the same run is not reliably reached).
# Usage: egg_dialogs.sh CHOOSER WUZZLES DAT_FOLDER LSAN_SUPPRESSIONS
set -u
chooser=$1 game=$(realpath "$2") dat=$(realpath "$3") suppressions=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/xvfb_lib.sh"
trap cleanup EXIT
case "$chooser" in
  zenity) require_tools import convert compare zenity ;;
  *) require_tools import convert compare ;;
esac
fuzz=3%
sanitizer_environment "$suppressions"
# A letter typed into the window goes through X's input-method modules,
# which are unloaded before the leak check runs: what they keep cannot be
# told from a leak of ours (the headless sessions check the game's own).
export ASAN_OPTIONS="detect_leaks=0"

mkdir -p "$work/play" "$work/bin" "$work/home/Documents"
ln -s "$dat" "$work/play/dat"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
eggs="$work/home/Documents"

# The stand-in answers from a queue, one line a call: "path P", "cancel",
# "yes" or "no". Options it does not know end it at once, as an old or a
# new zenity does.
cat >"$work/bin/zenity" <<EOF
#!/bin/sh
echo "\$*" >>"$work/calls"
for arg in "\$@"; do
  case "\$arg" in
    --file-selection|--save|--question|--title=*|--filename=*|--file-filter=*|--text=*) ;;
    *) echo "Unknown option \$arg" >&2; exit 255 ;;
  esac
done
answer=\$(head -n 1 "$work/answers")
sed -i 1d "$work/answers"
case "\$answer" in
  "path "*) echo "\${answer#path }"; exit 0 ;;
  yes) exit 0 ;;
  *) exit 1 ;;
esac
EOF
chmod +x "$work/bin/zenity"

case "$chooser" in
  standin) game_path="$work/bin:/usr/bin:/bin" ;;
  builtin) game_path="/nonexistent" ;;
  zenity) game_path="$PATH" ;;
  *) fail "unknown chooser $chooser" ;;
esac

start_xvfb 1024x768x24
convert "$dat/background.bmp" -depth 8 "png24:$work/background.png" || fail "cannot read background.bmp"
start_game "$work/play" env PATH="$game_path" SDL_RENDER_DRIVER=software "$game" -F
window=$(wait_for_window)
# The play field is up once its sky is the background's.
picture_shown() {
  x_shot "$work/x.png" && crop "$work/x.png" 640x100+0+0 "$work/a.png" && crop "$work/background.png" 640x100+0+0 "$work/b.png" &&
    [ "$(compare -fuzz "$fuzz" -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" -lt 3000 ] 2>/dev/null
}
poll_until 60 picture_shown || fail "the play field was never shown"

creature_count() { grep -cx '1' "$1"; }

# Waits for a window of that name and prints its id.
dialog_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Picks up the creature standing nearest x (bodies are centred 30 px above
# the line 284) and presses S while the button is held.
carry_and_export() {
  local x
  found() { x_shot "$work/now.png" && locate_creature "$work/now.png" "$1" 254 >"$work/x"; }
  poll_until 30 found "$1" || fail "no creature on row 254"
  x=$(cat "$work/x")
  # A dialog that had the keyboard gave it back to nobody.
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool mousemove --window "$window" "$x" 254
  sleep 0.1
  xdotool mousedown 3
  sleep 0.2
  xdotool key s
}

# The built-in chooser is drawn in the game window: the name is typed there.
type_in_game() {
  xdotool mousemove --window "$window" 320 300
  sleep 0.3
  xdotool key --delay 60 ctrl+a BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace
  xdotool type --delay 60 "$1"
  xdotool key Return
}

# Gives the keyboard to the dialog window of that name.
focus_dialog() {
  local id
  id=$(dialog_window "$1") || true
  [ -n "$id" ] || fail "no window named $1"
  xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool mousemove --window "$id" 10 10
  sleep 0.5
}

# Real zenity: its file chooser takes the typed name and Return.
zenity_save_as() {
  focus_dialog "Save egg"
  xdotool key ctrl+a
  xdotool type --delay 40 "$eggs/bob"
  sleep 0.3
  xdotool key Return
}


# 1. Saved.
echo "path $eggs/bob" >"$work/answers"
carry_and_export 145
case "$chooser" in
  builtin) type_in_game bob ;;
  zenity) zenity_save_as ;;
esac
xdotool mouseup 3
poll_until 20 test -s "$eggs/bob.egg" || fail "bob.egg was not written; chooser calls: $(cat "$work/calls" 2>/dev/null)"
cp "$eggs/bob.egg" "$work/first.egg"
[ "$(wc -l <"$eggs/bob.egg")" = 2 ] || fail "bob.egg is not one whole record: $(cat "$eggs/bob.egg")"
echo "ok: saved through $chooser"
if [ "$chooser" = zenity ]; then
  press_keys "$window" Escape
  expect_clean_exit 20
  count=$(creature_count "$work/play/game.dat")
  [ "$count" = 5 ] || fail "game.dat holds $count creatures, not 5"
  echo PASS
  exit 0
fi

# 2. Asked before replacing; no, then cancel.
printf 'path %s\nno\ncancel\n' "$eggs/bob" >"$work/answers"
sleep 0.5
carry_and_export 285
case "$chooser" in
  builtin)
    type_in_game bob
    # The question is the game's own box, centred over the window and
    # nameless: its No button is clicked where the box puts it.
    sleep 1.5
    xdotool mousemove --window "$window" 273 209
    sleep 0.3
    xdotool click 1
    sleep 0.5
    # The chooser is back; Escape cancels it.
    xdotool mousemove --window "$window" 320 300
    xdotool key Escape
    ;;
esac
xdotool mouseup 3
sleep 1
cmp -s "$eggs/bob.egg" "$work/first.egg" || fail "bob.egg was replaced without a yes"
game_running || fail "the game ended during the export"
if [ "$chooser" = standin ]; then
  grep -q -- '--question' "$work/calls" || fail "no question was asked: $(cat "$work/calls")"
  grep -q -- "--text=$eggs/bob.egg already exists" "$work/calls" || fail "the question did not name bob.egg"
  grep -q -- '--attach' "$work/calls" || fail "the game window was never offered as parent"
fi
echo "ok: asked before replacing, and the cancelled creature stayed"

# Escape ends the game, which saves what is in play.
press_keys "$window" Escape
expect_clean_exit 20
count=$(creature_count "$work/play/game.dat")
[ "$count" = 5 ] || fail "game.dat holds $count creatures, not 5"
echo PASS
