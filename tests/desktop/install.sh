#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file in place, and the
# installed game keeps its population in the player's own data folder rather
# than in the folder it was started from.
# Usage: install.sh BUILD_DIR LSAN_SUPPRESSIONS
set -u
build=$(realpath "$1") suppressions=$(realpath "$2")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools cmake

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
app_id=io.github.wuzzles.Wuzzles
files=(bin/wuzzles share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml
       share/man/man6/wuzzles.6.gz share/doc/wuzzles/copyright
       share/wuzzles/background.bmp share/wuzzles/help.bmp share/wuzzles/syl0.wav)
for size in 16 24 32 48 64 128 256; do files+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for file in "${files[@]}"; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/wuzzles" ] || fail "bin/wuzzles is not executable"
grep -q '^Exec=wuzzles$' "$prefix/share/applications/$app_id.desktop" || fail "menu entry does not start wuzzles"

sanitizer_environment "$suppressions"
# Mesa's GL driver leaks at exit (see smoke.sh); the software path has no GL.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
start_xvfb 1024x768x24

mkdir -p "$work/home" "$work/xdg" "$work/started-here"
export HOME="$work/home" XDG_DATA_HOME="$work/xdg"
start_game "$work/started-here" "$prefix/bin/wuzzles" -F
window=$(wait_for_window)
game_running || fail "the installed game ended before Escape"
press_keys "$window" Escape
expect_clean_exit 20

user="$XDG_DATA_HOME/wuzzles"
[ -f "$user/game.dat" ] || fail "no game.dat in $user"
[ -L "$user/dat" ] || fail "$user/dat is not a link to the installed data"
[ "$(readlink "$user/dat")" = "$(realpath "$prefix/share/wuzzles")" ] || fail "$user/dat points elsewhere"
[ -z "$(ls -A "$work/started-here")" ] || fail "files were written where the game was started"
echo PASS
