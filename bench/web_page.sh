#!/usr/bin/env bash
# The web page against the native window in the same run: the native game's
# CPU playing in its window under a private X server (utime + stime over the
# span), then the page in Chromium (bench/web_page.js: first frame, transfer,
# the page's main-thread CPU and its whole renderer's, audio latency).
# Targets: first frame within 500 ms, at most 800 KB gzipped, main-thread CPU
# at most 3 x the native window's, audio latency at most 50 ms.
# Usage: web_page.sh NATIVE_BUILD_DIR WEB_SITE_DIR [DAT_FOLDER]
#        (a release build of `wuzzles`, and build/web/site of the web preset)
set -u
build=$(realpath "$1")
site=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
dat=$(realpath "${3:-$here/../dat}")
work=$(mktemp -d)
source "$here/../tests/desktop/xvfb_lib.sh"
trap cleanup EXIT
require_tools
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The native window uses little more than a clock tick a second: 30 s make
# its figure, and so the ratio, three times finer than 10 s.
span=${CPU_SPAN:-30}
source "$here/process_cpu.sh"

start_xvfb 1024x768x24
mkdir -p "$work/game"
ln -s "$dat" "$work/game/dat"
start_game "$work/game" "$build/app/wuzzles" -F
window=$(wait_for_window)
press_keys "$window" space
# Settling: the figure is of play, not of its first second.
sleep 1
native=$(measure "$game_pid") || fail "the game ended while playing"
press_keys "$window" Escape
expect_clean_exit 20
echo "native window while playing: $native % of a core"

web=$(cd "$here/../tests/web" && node "$here/web_page.js" "$site" "$span") || fail "the page's benchmark failed"
echo "$web" | grep -v -e '^main-thread cpu:' -e '^renderer cpu:'
ratio() { awk -v p="$1" -v n="$native" 'BEGIN { printf "%.2f", (n > 0 ? p / n : 0) }'; }
page=$(echo "$web" | sed -n 's/^main-thread cpu: //p')
renderer=$(echo "$web" | sed -n 's/^renderer cpu: //p')
echo "table: the page's main thread while playing (% of a core; reference: native window, same run)|$page|$native|$(ratio "$page")"
echo "table: the page's renderer, all threads, while playing (% of a core; reference: native window, same run)|$renderer|$native|$(ratio "$renderer")"
