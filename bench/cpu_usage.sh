#!/usr/bin/env bash
# CPU use, memory and start-up of the desktop game under a private X server,
# next to the floors of bare SDL programs presenting 29 frames a second: one
# through an SDL renderer, one through the window's own surface. CPU is
# measured from utime + stime in /proc/PID/stat over a stretch of about 10 s.
# The unscaled window shows the picture on its surface; WUZZLES_SCALE=2 and
# full screen scale it through the renderer, so they are measured too.
# The first picture: from starting the program to its first frame shown, as
# first_picture_log (loaded into the game) logs it; the median of a few starts.
# Targets: help picture on top (no ticks) under 1 % of a core; playing in the
# unscaled window at most 1.5 x the window-surface floor and at most 25 MB
# resident; the first picture within 100 ms.
# Usage: cpu_usage.sh BUILD_DIR [DAT_FOLDER]   (a release build with WZ_BENCH=ON)
set -u
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
dat=$(realpath "${2:-$here/../dat}")
work=$(mktemp -d)
source "$here/../tests/desktop/xvfb_lib.sh"
trap cleanup EXIT
require_tools
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
span=${CPU_SPAN:-10}
starts=${FIRST_PICTURE_STARTS:-5}
source "$here/process_cpu.sh"

# Resident memory of PID in MB.
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# Milliseconds from starting a program (as start_game does) to the first
# picture it logs, and the CPU milliseconds it had used by then (steadier
# than the wall clock when the machine is busy). The game is then asked to quit; the floor ends by itself.
# Usage: first_picture_ms FOLDER PROGRAM ARGS...
first_picture_ms() {
  local start shown
  start=$(date +%s%3N)
  if [ "$2" = "$build/app/wuzzles" ]; then
    LD_PRELOAD="$build/bench/first_picture_log.so" start_game "$@"
  else
    start_game "$@"
  fi
  poll_until 30 grep -q "first picture shown at" "$work/game.log" || fail "$2 showed no picture"
  shown=$(sed -n 's/.*first picture shown at \([0-9]*\) ms.*/\1/p' "$work/game.log")
  cpu=$(sed -n 's/.*first picture shown at .* after \([0-9]*\) ms of CPU.*/\1/p' "$work/game.log")
  [ "$2" = "$build/app/wuzzles" ] && kill -TERM "$game_pid"
  expect_clean_exit 20
  echo "$((shown - start)) ${cpu:-0}"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# CPU and memory of the game playing in one way of showing it; with
# --help-first, the CPU of the help picture on top before that.
# Usage: play_game [--help-first] ARGS...   (sets played, played_rss and help)
play_game() {
  local window help_first=0
  [ "${1:-}" = --help-first ] && help_first=1 && shift
  start_game "$work/game" "$build/app/wuzzles" "$@"
  window=$(wait_for_window)
  if [ $help_first = 1 ]; then
    press_keys "$window" F1
    # Each figure is of a steady state: a second passes before it is taken.
    sleep 1
    help=$(measure "$game_pid") || fail "the game ended during the help picture"
  fi
  press_keys "$window" space
  # Settling, as above: the figure is of play, not of its first second.
  sleep 1
  played=$(measure "$game_pid") || fail "the game ended while playing ($*)"
  played_rss=$(rss_mb "$game_pid")
  press_keys "$window" Escape
  expect_clean_exit 20
}

# Large enough for the window scaled twice.
start_xvfb 1600x1200x24

"$build/bench/sdl_floor" $((span + 5)) >"$work/floor.log" 2>&1 &
floor_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name sdl-floor >/dev/null || fail "sdl_floor did not show"
# Settling: the floors are measured steady, as the game is.
sleep 1
floor=$(measure "$floor_pid") || fail "sdl_floor ended early"
wait "$floor_pid"

"$build/bench/window_surface_floor" $((span + 5)) >"$work/surface_floor.log" 2>&1 &
surface_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name window-surface-floor >/dev/null ||
  fail "window_surface_floor did not show"
# Settling, as above.
sleep 1
surface_floor=$(measure "$surface_pid") || fail "window_surface_floor ended early"
surface_rss=$(rss_mb "$surface_pid")
wait "$surface_pid"

mkdir -p "$work/game"
ln -s "$dat" "$work/game/dat"
play_game --help-first -F
playing=$played playing_rss=$played_rss
WUZZLES_SCALE=2 play_game -F
scaled=$played scaled_rss=$played_rss
play_game
fullscreen=$played fullscreen_rss=$played_rss

mkdir -p "$work/floor"
game_starts=() floor_starts=() game_cpu=() floor_cpu=()
for ((i = 0; i < starts; ++i)); do
  read -r wall cpu < <(first_picture_ms "$work/game" "$build/app/wuzzles" -F)
  game_starts+=("$wall") game_cpu+=("$cpu")
  read -r wall cpu < <(first_picture_ms "$work/floor" "$build/bench/window_surface_floor" 1)
  floor_starts+=("$wall") floor_cpu+=("$cpu")
done
first=$(printf '%s\n' "${game_starts[@]}" | median)
floor_first=$(printf '%s\n' "${floor_starts[@]}" | median)
first_cpu=$(printf '%s\n' "${game_cpu[@]}" | median)
floor_first_cpu=$(printf '%s\n' "${floor_cpu[@]}" | median)

ratio=$(awk -v p="$playing" -v f="$floor" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')
echo "floor (bare SDL, 29 frames/s): $floor % of a core"
echo "help picture on top:           $help % (target < 1 %)"
echo "playing:                       $playing % ($ratio x the floor)"
# For bench/run_all.sh: figure|ours|reference|ratio
echo "table: playing in the window under Xvfb (% of a core; reference: bare SDL program)|$playing|$floor|$ratio"
surface_ratio=$(awk -v p="$playing" -v f="$surface_floor" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')
echo "floor (bare SDL, window surface): $surface_floor % of a core, $surface_rss MB resident"
echo "playing, resident memory:      $playing_rss MB"
echo "table: playing in the window under Xvfb (% of a core; reference: bare window-surface program)|$playing|$surface_floor|$surface_ratio"
echo "table: resident memory while playing (MB; reference: bare window-surface program)|$playing_rss|$surface_rss|$(awk -v p="$playing_rss" -v f="$surface_rss" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')"
echo "table: resident memory while playing (MB; reference: budget)|$playing_rss|25|$(awk -v p="$playing_rss" 'BEGIN { printf "%.2f", p / 25 }')"
echo "table: help picture on top (% of a core; reference: budget)|$help|1|$help"
echo "first picture after start:     $first ms (starts: ${game_starts[*]}); window-surface floor $floor_first ms (${floor_starts[*]})"
echo "table: first picture after start, unscaled window (ms; reference: budget)|$first|100|$(awk -v p="$first" 'BEGIN { printf "%.2f", p / 100 }')"
echo "table: first picture after start, unscaled window (ms; reference: bare window-surface program)|$first|$floor_first|$(awk -v p="$first" -v f="$floor_first" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')"
echo "CPU used by the first picture:  $first_cpu ms (${game_cpu[*]}); window-surface floor $floor_first_cpu ms (${floor_cpu[*]})"
echo "table: CPU used by the first picture (ms; reference: bare window-surface program)|$first_cpu|$floor_first_cpu|$(awk -v p="$first_cpu" -v f="$floor_first_cpu" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')"
echo "scaled x2 through the renderer: $scaled % of a core, $scaled_rss MB resident"
echo "full screen through the renderer: $fullscreen % of a core, $fullscreen_rss MB resident"
echo "table: playing scaled x2 under Xvfb (% of a core; reference: bare SDL program)|$scaled|$floor|$(awk -v p="$scaled" -v f="$floor" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')"
echo "table: playing full screen under Xvfb (% of a core; reference: bare SDL program)|$fullscreen|$floor|$(awk -v p="$fullscreen" -v f="$floor" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')"
awk -v h="$help" -v r="$surface_ratio" -v m="$playing_rss" -v t="$first" 'BEGIN { exit !(h < 1 && r <= 1.5 && m <= 25 && t <= 100) }' &&
  echo "targets met" || { echo "targets missed"; exit 1; }
