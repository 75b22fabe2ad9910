#!/usr/bin/env bash
# CPU use of the desktop game under a private X server, next to the floor of
# a bare SDL program presenting 29 frames a second. Measured from utime +
# stime in /proc/PID/stat over a stretch of about 10 s.
# Targets: help picture on top (no ticks) under 1 % of a core; playing at
# most 1.3 x the floor.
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
clk=$(getconf CLK_TCK)

# utime + stime in clock ticks; the fields after the command name in ().
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# Percent of one core used by PID over the span.
measure() {
  local pid=$1 before after
  before=$(cpu_ticks "$pid") || return 1
  sleep "$span"
  after=$(cpu_ticks "$pid") || return 1
  awk -v d=$((after - before)) -v c="$clk" -v s="$span" 'BEGIN { printf "%.2f", 100 * d / c / s }'
}

# Resident memory of PID in MB.
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

start_xvfb 1024x768x24

"$build/bench/sdl_floor" $((span + 5)) >"$work/floor.log" 2>&1 &
floor_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name sdl-floor >/dev/null || fail "sdl_floor did not show"
sleep 1
floor=$(measure "$floor_pid") || fail "sdl_floor ended early"
wait "$floor_pid"

"$build/bench/window_surface_floor" $((span + 5)) >"$work/surface_floor.log" 2>&1 &
surface_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name window-surface-floor >/dev/null ||
  fail "window_surface_floor did not show"
sleep 1
surface_floor=$(measure "$surface_pid") || fail "window_surface_floor ended early"
surface_rss=$(rss_mb "$surface_pid")
wait "$surface_pid"

mkdir -p "$work/game"
ln -s "$dat" "$work/game/dat"
start_game "$work/game" "$build/app/wuzzles" -F
window=$(wait_for_window)
press_keys "$window" F1
sleep 1
help=$(measure "$game_pid") || fail "the game ended during the help picture"
press_keys "$window" space
sleep 1
playing=$(measure "$game_pid") || fail "the game ended while playing"
playing_rss=$(rss_mb "$game_pid")
press_keys "$window" Escape
expect_clean_exit 20

ratio=$(awk -v p="$playing" -v f="$floor" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')
echo "floor (bare SDL, 29 frames/s): $floor % of a core"
echo "help picture on top:           $help % (target < 1 %)"
echo "playing:                       $playing % ($ratio x the floor; target <= 1.3)"
# For bench/run_all.sh: figure|ours|reference|ratio
echo "table: playing in the window under Xvfb (% of a core; reference: bare SDL program)|$playing|$floor|$ratio"
surface_ratio=$(awk -v p="$playing" -v f="$surface_floor" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')
echo "floor (bare SDL, window surface): $surface_floor % of a core, $surface_rss MB resident"
echo "playing, resident memory:      $playing_rss MB"
echo "table: playing in the window under Xvfb (% of a core; reference: bare window-surface program)|$playing|$surface_floor|$surface_ratio"
echo "table: resident memory while playing (MB; reference: bare window-surface program)|$playing_rss|$surface_rss|$(awk -v p="$playing_rss" -v f="$surface_rss" 'BEGIN { printf "%.2f", (f > 0 ? p / f : 0) }')"
echo "table: help picture on top (% of a core; reference: budget)|$help|1|$help"
awk -v h="$help" -v r="$ratio" 'BEGIN { exit !(h < 1 && r <= 1.3) }' && echo "targets met" || { echo "targets missed"; exit 1; }
