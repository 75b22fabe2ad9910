#!/usr/bin/env bash
# Every wait on a dialog ends when the session does, in a real X window:
# with a message box, the built-in file chooser, an external chooser or the
# "already running" box open, SIGTERM makes the game save and end with status
# 0 (the "already running" copy with its own status 1), and a lost X server
# makes it save and end with status 1. The dialog goes with it: no copy of
# the game and no chooser is left running. The box lies wholly on the screen.
# Usage: modal_waits.sh WUZZLES DAT_FOLDER LSAN_SUPPRESSIONS
set -u
game=$(realpath "$1") dat=$(realpath "$2") suppressions=$(realpath "$3")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools import convert xwininfo

[ -x "$game" ] || fail "no program at $game"
sanitizer_environment "$suppressions"
# Typing goes through X's input-method modules, whose allocations outlive
# the leak check.
export ASAN_OPTIONS="detect_leaks=0"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

# A stand-in external chooser that never answers within the test's time.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$$" >"%s/chooser.pid"\nexec sleep 600\n' "$work" >"$work/bin/zenity"
chmod +x "$work/bin/zenity"

# Processes running this program in this test's folders (other tests may
# run it beside this one), or the stand-in chooser.
leftovers() {
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/exe" 2>/dev/null)" = "$game" ] && [[ $(readlink "$proc/cwd" 2>/dev/null) == "$work"/* ]] &&
      echo "${proc#/proc/}"
  done
  [ -s "$work/chooser.pid" ] && kill -0 "$(cat "$work/chooser.pid")" 2>/dev/null && echo "chooser"
  return 0
}

# As the library's, and then nothing of the game may be left running.
wait_for_end_and_leftovers() {
  wait_for_end "$1"
  poll_until 10 test -z "$(leftovers)" || fail "$1: left running: $(leftovers | tr '\n' ' ')"
}

# SDL's boxes are not found by xdotool's name search; the window tree has them.
box_open() { xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\""; }

# The built-in chooser's panel is drawn over the picture.
chooser_drawn() {
  x_shot "$work/now.png" && convert "$work/now.png" -crop 1x1+104+54 -depth 8 txt:- | grep -q '#FAF7EC'
}

# Opens the dialog the case waits in: a message box at start (a damaged
# game.dat is told), or a chooser through L.
open_dialog() {
  local dialog=$1 folder=$2 window
  case "$dialog" in
    box)
      printf '\xef\xbb\xbf1\n' >"$folder/game.dat"
      start_game "$folder" env --default-signal=INT "$game" -F
      poll_until 30 box_open "Saved Creatures Not Read" || fail "box: the message box never showed"
      # With no window manager SDL places the box itself: wholly on the screen.
      local geometry
      geometry=$(xwininfo -root -tree | grep -F '"Saved Creatures Not Read"' | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -n 1)
      [ -n "$geometry" ] || fail "box: no size and place found for the message box"
      echo "box at $geometry"
      echo "$geometry" | awk -F'[x+]' '{ exit !($3 >= 0 && $4 >= 0 && $3 + $1 <= 1024 && $4 + $2 <= 768) }' ||
        fail "box: the message box lies partly off the 1024 x 768 screen: $geometry"
      ;;
    builtin | external)
      local path=/nonexistent
      [ "$dialog" = external ] && path="$work/bin"
      rm -f "$work/chooser.pid"
      start_game "$folder" env --default-signal=INT PATH="$path" "$game" -F
      window=$(wait_for_window)
      local tries
      for tries in 1 2 3 4 5; do
        press_keys "$window" l
        if [ "$dialog" = builtin ]; then poll_until 10 chooser_drawn && return 0
        else poll_until 10 test -s "$work/chooser.pid" && return 0; fi
      done
      fail "$dialog: L opened no chooser"
      ;;
  esac
}

start_xvfb 1024x768x24
for dialog in box builtin external; do
  folder=$(fresh_folder "term-$dialog")
  open_dialog "$dialog" "$folder"
  kill -s TERM "$game_pid"
  wait_for_end_and_leftovers "SIGTERM, $dialog"
  [ "$status" -eq 0 ] || fail "SIGTERM, $dialog: the game ended with status $status"
  expect_saved "SIGTERM, $dialog" "$folder"
  echo "ok: SIGTERM with the $dialog open saves and ends"
done

# A second copy in the same folder says so in a box and waits for OK.
folder=$(fresh_folder running)
start_game "$folder" "$game" -F
first_pid=$game_pid
wait_for_window >/dev/null
(cd "$folder" && exec "$game" -F) >"$work/second.log" 2>&1 &
second_pid=$!
poll_until 30 box_open "Game Init Failure" || fail "already running: no box"
kill -s TERM "$second_pid"
poll_until 10 eval '! kill -0 $second_pid 2>/dev/null' || fail "already running: the second copy ignored SIGTERM"
status=0
wait "$second_pid" || status=$?
[ "$status" -eq 1 ] || fail "already running: the second copy ended with status $status, not 1"
game_pid=$first_pid
kill -s TERM "$game_pid"
wait_for_end_and_leftovers "already running"
expect_saved "already running" "$folder"
echo "ok: SIGTERM ends the \"already running\" box"

for dialog in box builtin; do
  folder=$(fresh_folder "lost-$dialog")
  open_dialog "$dialog" "$folder"
  stop_xvfb
  wait_for_end_and_leftovers "lost display, $dialog"
  [ "$status" -eq 1 ] || fail "lost display, $dialog: the game ended with status $status, not 1"
  expect_saved "lost display, $dialog" "$folder"
  echo "ok: a lost display with the $dialog open saves and ends"
  start_xvfb 1024x768x24
done
echo PASS
