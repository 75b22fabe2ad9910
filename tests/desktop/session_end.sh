#!/usr/bin/env bash
# Ways a desktop session ends other than Escape, in a real X window:
# - the X server goes away: the game saves game.dat and ends with status 1;
# - SIGHUP, SIGINT or SIGTERM: the game saves and ends with status 0;
# - no display at all: a message naming the reason and status 1, at once.
# Usage: session_end.sh WUZZLES DAT_FOLDER LSAN_SUPPRESSIONS
set -u
game=$(realpath "$1") dat=$(realpath "$2") suppressions=$(realpath "$3")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools

[ -x "$game" ] || fail "no program at $game"
sanitizer_environment "$suppressions"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

start_xvfb 1024x768x24
# Job control off: a background command would start with SIGINT ignored.
for signal in HUP INT TERM; do
  folder=$(fresh_folder "sig$signal")
  start_game "$folder" env --default-signal=INT "$game" -F
  wait_for_window >/dev/null
  kill -s "$signal" "$game_pid"
  wait_for_end "SIG$signal"
  [ "$status" -eq 0 ] || fail "SIG$signal: the game ended with status $status"
  expect_saved "SIG$signal" "$folder"
  echo "ok: SIG$signal saves and ends"
done

folder=$(fresh_folder lost-display)
start_game "$folder" "$game" -F
wait_for_window >/dev/null
stop_xvfb
wait_for_end "lost display"
[ "$status" -eq 1 ] || fail "lost display: the game ended with status $status, not 1"
expect_saved "lost display" "$folder"
grep -q "the display went away" "$work/game.log" || fail "lost display: nothing said"
echo "ok: a lost display saves and ends with status 1"

# A console with a display device of its own could show the game there.
if compgen -G "/dev/dri/card*" >/dev/null; then
  echo "no display: skipped, this machine has a display device"
else
  folder=$(fresh_folder no-display)
  start_game "$folder" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" -F
  wait_for_end "no display"
  [ "$status" -eq 1 ] || fail "no display: the game ended with status $status, not 1"
  grep -q "no display could be opened" "$work/game.log" || fail "no display: the reason was not told"
  [ ! -e "$folder/game.dat" ] || fail "no display: game.dat written without a game"
  echo "ok: no display is told and ends with status 1"
fi
echo PASS
