#!/usr/bin/env bash
# The desktop game in a real X window: it starts windowed (-F) and full
# screen, shows its window, and ends with status 0 when Escape is pressed.
# Usage: smoke.sh WUZZLES DAT_FOLDER LSAN_SUPPRESSIONS
set -u
game=$(realpath "$1") dat=$(realpath "$2") suppressions=$(realpath "$3")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools

[ -x "$game" ] || fail "no program at $game"
[ -d "$dat" ] || fail "no data folder at $dat"
sanitizer_environment "$suppressions"
start_xvfb 1024x768x24

# Usage: [VAR=value...] run_once LABEL ARGS...; the variables reach the game.
run_once() {
  local label=$1
  shift
  local overrides=("ASAN_OPTIONS=$ASAN_OPTIONS") name
  for name in SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION; do
    [ -n "${!name:-}" ] && overrides+=("$name=${!name}")
  done
  local folder="$work/$label"
  mkdir -p "$folder"
  ln -s "$dat" "$folder/dat"
  start_game "$folder" env "${overrides[@]}" "$game" "$@"
  local window
  window=$(wait_for_window)
  game_running || fail "$label: the game ended before Escape"
  press_keys "$window" Escape
  expect_clean_exit 20
  [ -f "$folder/game.dat" ] || fail "$label: no game.dat written at shut-down"
  echo "ok: $label"
}

# Mesa's GL driver leaks at exit and is unloaded before the leak report, so
# its leaks cannot be suppressed by name: the GL path is checked for memory
# errors only, the software path for leaks as well.
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 run_once windowed -F
ASAN_OPTIONS=detect_leaks=0 run_once fullscreen
echo PASS
