#!/usr/bin/env bash
# Egg export in a real X window, through one of the choosers a desktop can
# offer. A creature is carried with the right button and S is pressed; the
# button is let go while the dialog is open, as a player does:
#   1. saved as "bob": bob.egg holds it and it leaves play;
#   2. a second one saved as "bob" again: the player is asked before bob.egg
#      is replaced, says no, then cancels the dialog: the creature stays in
#      play and bob.egg is unchanged.
# After each, the game's pointer is its arrow, not the grab hand, and the
# right button picks up a creature again; game.dat then holds five creatures.
# Choosers: "standin" (a zenity that rejects every option it does not know,
# as some versions do), "builtin" (none installed: the game's own chooser)
# and "zenity" (the real one, driven with xdotool).
# Usage: egg_dialogs.sh CHOOSER WUZZLES DAT_FOLDER LSAN_SUPPRESSIONS
set -u
chooser=$1 game=$(realpath "$2") dat=$(realpath "$3") suppressions=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/xvfb_lib.sh"
trap cleanup EXIT
case "$chooser" in
  zenity)
    command -v zenity >/dev/null || { echo "zenity is not installed: skipped"; exit 77; }
    require_tools import convert compare
    ;;
  *) require_tools import convert compare ;;
esac
fuzz=3%
sanitizer_environment "$suppressions"
# A letter typed into the window goes through X's input-method modules,
# which are unloaded before the leak check runs: what they keep cannot be
# told from a leak of ours (the headless sessions check the game's own).
export ASAN_OPTIONS="detect_leaks=0"

mkdir -p "$work/play" "$work/bin" "$work/home/Documents" "$work/home/.config/gtk-3.0"
# A blinking cursor or an animation would keep a dialog's picture changing.
printf '[Settings]\ngtk-cursor-blink=false\ngtk-enable-animations=false\n' >"$work/home/.config/gtk-3.0/settings.ini"
ln -s "$dat" "$work/play/dat"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
eggs="$work/home/Documents"

# The stand-in answers from a queue, one line a call: "path P", "cancel",
# "yes" or "no", once the test has let go of the button ($work/released).
# Options it does not know end it at once, as an old or a new zenity does.
cat >"$work/bin/zenity" <<EOF
#!/bin/sh
echo "\$*" >>"$work/calls"
for arg in "\$@"; do
  case "\$arg" in
    --file-selection|--save|--question|--title=*|--filename=*|--file-filter=*|--text=*) ;;
    *) echo "Unknown option \$arg" >&2; exit 255 ;;
  esac
done
tries=0
until [ -e "$work/released" ] || [ \$tries -ge 200 ]; do sleep 0.1; tries=\$((tries + 1)); done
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
# The play field is up once its sky is the background's.
picture_shown() {
  x_shot "$work/x.png" && crop "$work/x.png" 640x100+0+0 "$work/a.png" && crop "$work/background.png" 640x100+0+0 "$work/b.png" &&
    [ "$(compare -fuzz "$fuzz" -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" -lt 3000 ] 2>/dev/null
}
poll_until 60 picture_shown || fail "the play field was never shown"
# Only now: the window first shown may be replaced by another one while the
# renderer starts (seen under load), and its id would then lead nowhere.
window=$(wait_for_window)

creature_count() { grep -cx '1' "$1"; }

# There is no window manager: the test gives the keyboard to a window as one
# would, and back to the game when a dialog has closed (the game sleeps
# while it is not the active window). Its arrow drawn at the pointer says it
# is awake (see arrow_follows).
focus_game() {
  timeout 20 xdotool windowfocus --sync "$window" 2>/dev/null
  poll_until 20 arrow_follows 320 300 || fail "the game did not take the pointer back ($(cat "$work/pointer_diff"))"
}

# The chooser the game started has shown itself: a zenity child of the game
# or the built-in chooser's panel drawn over the picture.
calls_so_far=0
dialog_open() {
  case "$chooser" in
    standin) [ "$(cat "$work/calls" 2>/dev/null | wc -l)" -gt "$calls_so_far" ] ;;
    builtin)
      x_shot "$work/now.png" &&
        convert "$work/now.png" -crop 1x1+104+54 -depth 8 txt:- | grep -q '#FAF7EC'
      ;;
    zenity) [ -n "$(child_zenity)" ] ;;
  esac
}

# Picks up the creature standing nearest x (bodies are centred 30 px above
# the line 284) and presses S while it is held. An S that opens no dialog
# is no export: the creature is let go and looked for again.
carry_and_export() {
  local try
  rm -f "$work/released"
  for try in 1 2 3 4 5; do
    focus_game
    take_hold_near "$1" 254 || fail "the right button never took hold of a creature ($(cat "$work/pointer_diff"))"
    calls_so_far=$(cat "$work/calls" 2>/dev/null | wc -l)
    xdotool key s
    poll_until 8 dialog_open && return 0
    echo "no creature was held at $held_x: once more"
    xdotool mouseup 3
    poll_until 10 pointer_is mouse00 "$held_x" 254 || fail "the creature was not let go ($(cat "$work/pointer_diff"))"
  done
  fail "S opened no dialog"
}

# The right button comes up while the dialog is open. Whatever is sent next
# reaches the game after it, or goes to the dialog.
release_button() {
  xdotool mouseup 3
  touch "$work/released"
}

# After the dialogs: over the empty sky the pointer is the arrow.
expect_arrow() {
  focus_game
  xdotool mousemove --window "$window" 200 24
  poll_until 30 pointer_is mouse00 200 24 || fail "after the dialogs the pointer is not the arrow ($(cat "$work/pointer_diff"))"
}

# The built-in chooser is drawn in the game window: the name is typed there.
# The keyboard follows the pointer; the keys reach the game in order, the
# Return after the name.
type_in_game() {
  xdotool mousemove --window "$window" 320 300
  poll_until 10 pointer_in "$window" || fail "the pointer is not over the game: $(xdotool getmouselocation)"
  xdotool key --delay 60 ctrl+a BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace
  xdotool type --delay 60 "$1"
}

# Real zenity: each dialog is its own zenity process, a child of the game;
# its window is found by that process, as dialogs share their title.
child_zenity() {
  local stat pid comm state parent
  for stat in /proc/[0-9]*/stat; do
    { read -r pid comm state parent _ <"$stat"; } 2>/dev/null || continue
    [ "$parent" = "$game_pid" ] && [ "$comm" = "(zenity)" ] && [ "$state" != Z ] && echo "$pid"
  done
}
zenity_pid=""
next_zenity_dialog() {
  local pid="" id="" tries
  for tries in $(seq 200); do
    pid=$(child_zenity | head -n 1)
    [ -n "$pid" ] && [ "$pid" != "$zenity_pid" ] && break
    pid=""
    sleep 0.1
  done
  [ -n "$pid" ] || fail "the game started no $1"
  zenity_pid=$pid
  tr '\0' '\n' <"/proc/$pid/cmdline" >"$work/zenity_args"
  id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$id" ] || fail "the $1 never showed"
  zenity_window=$id
  timeout 20 xdotool windowfocus --sync "$id" 2>/dev/null
  wait_settled "the $1 with the keyboard"
}

# A dialog has taken in what it was sent once its picture stays the same
# from one look to the next (the cursor does not blink, see settings.ini).
dialog_settled() {
  import -window "$zenity_window" "$work/dialog_now.png" 2>/dev/null || return 1
  [ -f "$work/dialog_then.png" ] && compare -metric AE "$work/dialog_now.png" "$work/dialog_then.png" null: 2>/dev/null && return 0
  mv "$work/dialog_now.png" "$work/dialog_then.png"
  return 1
}
wait_settled() {
  rm -f "$work/dialog_then.png"
  poll_until 20 dialog_settled || fail "$1 never settled"
}

# Waits for the last dialog's zenity to end.
zenity_closed() { ! kill -0 "$zenity_pid" 2>/dev/null; }

zenity_save_as() {
  next_zenity_dialog "save dialog"
  grep -qx -- '--save' "$work/zenity_args" || fail "the dialog is no save dialog: $(cat "$work/zenity_args")"
  xdotool key ctrl+a
  xdotool type --delay 60 "$1"
  wait_settled "the name typed into the save dialog"
}

# 1. Saved.
echo "path $eggs/bob" >"$work/answers"
carry_and_export 145
case "$chooser" in
  builtin) type_in_game bob ;;
  zenity) zenity_save_as bob ;;
esac
release_button
case "$chooser" in
  builtin) xdotool key Return ;;
  zenity) xdotool key Return ;;
esac
poll_until 20 test -s "$eggs/bob.egg" || fail "bob.egg was not written; chooser calls: $(cat "$work/calls" 2>/dev/null)"
[ "$chooser" = zenity ] && { poll_until 20 zenity_closed || fail "the save dialog stayed open"; }
cp "$eggs/bob.egg" "$work/first.egg"
[ "$(wc -l <"$eggs/bob.egg")" = 2 ] || fail "bob.egg is not one whole record: $(cat "$eggs/bob.egg")"
expect_arrow
echo "ok: saved through $chooser"

# 2. Asked before replacing; no, then cancel.
printf 'path %s\nno\ncancel\n' "$eggs/bob" >"$work/answers"
carry_and_export 285
case "$chooser" in
  builtin)
    type_in_game bob
    release_button
    xdotool key Return
    # The question is the game's own box, a window of its own named after
    # the dialog (in a form xdotool cannot search, so xwininfo lists it):
    # found by that name, it is answered with its Escape key, which the box
    # gives to No.
    question_box() { xwininfo -root -children | awk '/^ +0x[0-9a-f]+ "Save egg":/ { print $1; exit }'; }
    box_shown() { box=$(question_box) && [ -n "$box" ]; }
    poll_until 20 box_shown || fail "no question came"
    # The keyboard went to the game last; now to the box.
    timeout 20 xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool mousemove --window "$box" 20 20
    xdotool key Escape
    box_gone() { [ -z "$(question_box)" ]; }
    poll_until 10 box_gone || fail "the question stayed open after Escape"
    # The chooser is back; Escape cancels it.
    poll_until 10 dialog_open || fail "the chooser did not come back after the no"
    timeout 20 xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 320 300
    poll_until 10 pointer_in "$window" || fail "the pointer is not over the game: $(xdotool getmouselocation)"
    xdotool key Escape
    ;;
  zenity)
    zenity_save_as bob
    release_button
    xdotool key Return
    next_zenity_dialog "question"
    grep -qx -- '--question' "$work/zenity_args" || fail "no question came: $(cat "$work/zenity_args")"
    grep -qFx -- "--text=$eggs/bob.egg already exists." "$work/zenity_args" ||
      fail "the question did not name bob.egg: $(cat "$work/zenity_args")"
    # Escape answers a zenity question no.
    xdotool key Escape
    next_zenity_dialog "save dialog after the no"
    # The name typed last time is offered again, in its folder.
    grep -qFx -e "--filename=$eggs/bob" -e "--filename=$eggs/bob.egg" "$work/zenity_args" || fail "the dialog came back elsewhere: $(cat "$work/zenity_args")"
    xdotool key Escape
    poll_until 20 zenity_closed || fail "the save dialog stayed open"
    ;;
  standin) release_button ;;
esac
# The export is over once the game draws its arrow again.
expect_arrow
cmp -s "$eggs/bob.egg" "$work/first.egg" || fail "bob.egg was replaced without a yes"
game_running || fail "the game ended during the export"
if [ "$chooser" = standin ]; then
  grep -q -- '--question' "$work/calls" || fail "no question was asked: $(cat "$work/calls")"
  grep -q -- "--text=$eggs/bob.egg already exists" "$work/calls" || fail "the question did not name bob.egg"
  grep -q -- '--attach' "$work/calls" || fail "the game window was never offered as parent"
fi
echo "ok: asked before replacing, and the cancelled creature stayed"

# The button works as before: the creature left in play is picked up again.
focus_game
take_hold_near 285 254 || fail "the right button no longer picks up a creature ($(cat "$work/pointer_diff"))"
xdotool mouseup 3
echo "ok: the right button picks up again"

# Escape ends the game, which saves what is in play.
press_keys "$window" Escape
expect_clean_exit 20
count=$(creature_count "$work/play/game.dat")
[ "$count" = 5 ] || fail "game.dat holds $count creatures, not 5"
echo PASS
