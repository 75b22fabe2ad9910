#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file in place, the
# desktop then knows egg files as the game's (once the MIME and desktop
# databases are updated, as a package's triggers do), and the installed game
# keeps its population in the player's own data folder rather than in the
# folder it was started from. Two copies started together on a fresh
# per-user folder, the link made slowly (twenty times): one plays, the other
# meets the one-copy lock and says so, and nothing is written where they
# were started.
# Usage: install.sh BUILD_DIR LSAN_SUPPRESSIONS SLOW_LINK_PRELOAD
set -u
build=$(realpath "$1") suppressions=$(realpath "$2") slow_link=$(realpath "$3")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
trap cleanup EXIT
require_tools cmake xwininfo

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
app_id=io.github.wuzzles.Wuzzles
files=(bin/wuzzles share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml
       share/man/man6/wuzzles.6.gz share/doc/wuzzles/copyright
       share/wuzzles/background.bmp share/wuzzles/help.bmp share/wuzzles/syl0.wav)
files+=(share/mime/packages/$app_id.xml bin/wuzzles-thumbnailer share/thumbnailers/wuzzles.thumbnailer
        share/man/man6/wuzzles-thumbnailer.6.gz)
for size in 16 24 32 48 64 128 256; do
  files+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"
          "share/icons/hicolor/${size}x$size/mimetypes/application-x-wuzzles-egg.png")
done
for file in "${files[@]}"; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/wuzzles" ] || fail "bin/wuzzles is not executable"
grep -q '^Exec=wuzzles %F$' "$prefix/share/applications/$app_id.desktop" || fail "menu entry does not start wuzzles with files"

source "$(dirname "$0")/egg_type_lib.sh"
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database refused the egg type"
update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"
expect_egg_type_known "$prefix/share:/usr/share"
thumbnailer=$(sed -n 's/^Exec=\([^ ]*\) -s %s %i %o$/\1/p' "$prefix/share/thumbnailers/wuzzles.thumbnailer")
[ "$(basename "$thumbnailer")" = wuzzles-thumbnailer ] || fail "the thumbnailer entry does not run the thumbnailer"
"$prefix/bin/wuzzles-thumbnailer" -s 128 --data "$prefix/share/wuzzles" "$work/mime-files/a -F folder/fluffy.egg" \
  "$work/fluffy.png" || fail "the installed thumbnailer drew no egg"
[ "$(identify -format %wx%h "$work/fluffy.png")" = 128x112 ] || fail "the thumbnail is not 128 wide"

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
echo "ok: installed, the game plays in the per-user folder"

# SDL's boxes are not found by xdotool's name search; the window tree has them.
count_windows() { xwininfo -root -tree 2>/dev/null | grep -cF "\"$1\""; }
one_box() { [ "$(count_windows "Game Init Failure")" -eq 1 ]; }
start_copy() {
  (cd "$work/here" && exec env LD_PRELOAD="$slow_link" WZ_TEST_LINK_DELAY_MS=300 \
    ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "$prefix/bin/wuzzles" -F) >"$work/copy$1.log" 2>&1 &
}
for round in $(seq 20); do
  export XDG_DATA_HOME="$work/xdg-$round"
  rm -rf "$work/here" && mkdir -p "$work/here"
  start_copy 1
  first=$!
  start_copy 2
  second=$!
  poll_until 30 one_box || { cat "$work"/copy*.log; kill -0 "$xvfb_pid" || echo "the X server is gone"; fail "round $round: no copy said another is running"; }
  poll_until 30 test "$(count_windows Tessel-V0.9-Window)" -eq 1 || fail "round $round: not one copy playing"
  kill -s TERM "$first" "$second"
  statuses=""
  for copy in "$first" "$second"; do
    poll_until 20 eval "! kill -0 $copy 2>/dev/null" || { kill -9 "$first" "$second"; fail "round $round: a copy did not end"; }
    status=0
    wait "$copy" || status=$?
    statuses="$statuses$status"
  done
  [ "$statuses" = 01 ] || [ "$statuses" = 10 ] || fail "round $round: the copies ended with $statuses, not one 0 and one 1"
  [ -f "$XDG_DATA_HOME/wuzzles/game.dat" ] || fail "round $round: the copy that played saved no game.dat"
  [ -z "$(ls -A "$work/here")" ] || fail "round $round: files were written where the copies were started"
  ! grep -h "running in the current folder" "$work"/copy*.log || fail "round $round: a copy left the per-user folder"
done
echo "ok: twenty double starts, one copy playing each time"
echo PASS
