#!/usr/bin/env bash
# The Debian package as a distribution would ship it: built by CPack from a
# Release build laid out for Debian (/usr/games, /usr/share/games/wuzzles),
# clean under lintian, the same bytes from a second build, hardened, with its
# debug symbols split off, installed with dpkg; egg files are then of the
# game's type and open with it; the installed game starts under
# Xvfb and saves in the player's own folder; without its data it says so
# once, naming where it looked; dpkg -r removes every file it installed.
# Usage: deb_package.sh SOURCE_DIR WORK_BUILD_DIR
set -u
source_dir=$(realpath "$1") build=$2
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_lib.sh"
installed=""
moved_data=""
data=/usr/share/games/wuzzles
finish() {
  [ -n "$moved_data" ] && mv "$moved_data" "$data"
  [ -n "$installed" ] && dpkg -r wuzzles >/dev/null 2>&1
  cleanup
}
trap finish EXIT

command -v dpkg >/dev/null || { echo "not a Debian system: skipped"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "installing a package needs root: skipped"; exit 77; }
require_tools cmake cpack dpkg-shlibdeps lintian desktop-file-validate appstreamcli hardening-check
if dpkg-query -W -f='${Status}' wuzzles 2>/dev/null | grep -q "install ok installed"; then
  fail "a wuzzles package is already installed here; not touching it"
fi

# A build of its own, kept between runs so that a rerun only rebuilds what changed.
unset CFLAGS CXXFLAGS LDFLAGS
cmake --preset package -S "$source_dir" -B "$build" >"$work/configure.log" 2>&1 ||
  fail "configure: $(tail -n 20 "$work/configure.log")"
build_package() {
  cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 || fail "build: $(tail -n 30 "$work/build.log")"
  grep -q 'warning:' "$work/build.log" && fail "the Release build warns: $(grep -m 5 'warning:' "$work/build.log")"
  rm -f "$build"/wuzzles*.deb "$build"/wuzzles*.ddeb
  (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack: $(tail -n 20 "$work/cpack.log")"
  deb=$(ls "$build"/wuzzles_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || fail "cpack made no .deb"
}
build_package
ls "$build"/wuzzles-dbgsym_*.ddeb >/dev/null 2>&1 || fail "no -dbgsym package of the debug symbols"
# A second build of the same commit from nothing gives the same package. It
# uses the same folder, so that a compiler cache in use can serve it.
cp "$deb" "$work/first.deb"
rm -rf "$build"
cmake --preset package -S "$source_dir" -B "$build" >"$work/configure.log" 2>&1 ||
  fail "configure again: $(tail -n 20 "$work/configure.log")"
build_package
cmp -s "$deb" "$work/first.deb" || fail "two builds of one commit differ: $(cmp "$deb" "$work/first.deb")"

dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "the package does not depend on SDL2: $(dpkg-deb -f "$deb" Depends)"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"

dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
installed=yes
app_id=io.github.wuzzles.Wuzzles
for file in /usr/games/wuzzles "$data/background.bmp" "$data/syl0.wav" /usr/share/man/man6/wuzzles.6.gz \
            /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
            /usr/share/icons/hicolor/16x16/apps/$app_id.png /usr/share/icons/hicolor/256x256/apps/$app_id.png \
            /usr/share/mime/packages/$app_id.xml /usr/share/icons/hicolor/48x48/mimetypes/application-x-wuzzles-egg.png \
            /usr/games/wuzzles-thumbnailer /usr/share/thumbnailers/wuzzles.thumbnailer; do
  [ -s "$file" ] || fail "not installed: $file"
done
desktop-file-validate /usr/share/applications/$app_id.desktop >"$work/validate.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/validate.log")"
appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml >"$work/validate.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/validate.log")"
# Control-flow protection is asked of the compiler, but the program carries
# its mark only when every object linked in has it, which Debian's own start
# files do not: it is not required here.
hardening-check --nocfprotection /usr/games/wuzzles /usr/games/wuzzles-thumbnailer >"$work/hardening.log" 2>&1 ||
  fail "hardening-check: $(cat "$work/hardening.log")"
grep -qx "application/x-wuzzles-egg" <(cut -d: -f2 /usr/share/mime/globs2) ||
  fail "the MIME database was not updated with the egg type"
source "$(dirname "$0")/egg_type_lib.sh"
expect_egg_type_known /usr/share
grep -qxF 'Exec=/usr/games/wuzzles-thumbnailer -s %s %i %o' /usr/share/thumbnailers/wuzzles.thumbnailer ||
  fail "the thumbnailer entry does not run /usr/games/wuzzles-thumbnailer"
/usr/games/wuzzles-thumbnailer -s 256 "$work/mime-files/a -F folder/fluffy.egg" "$work/fluffy.png" ||
  fail "the installed thumbnailer drew no egg"
/usr/games/wuzzles --version | grep -qx "wuzzles [0-9.]*" || fail "the installed program has no version"

start_xvfb 1024x768x24
mkdir -p "$work/home" "$work/xdg" "$work/started-here"
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
start_game "$work/started-here" /usr/games/wuzzles -F
window=$(wait_for_window)
game_running || fail "the installed game ended before Escape"
press_keys "$window" Escape
expect_clean_exit 20
[ -f "$XDG_DATA_HOME/wuzzles/game.dat" ] || fail "no game.dat in $XDG_DATA_HOME/wuzzles"
[ "$(readlink "$XDG_DATA_HOME/wuzzles/dat")" = "$data" ] || fail "the player's dat does not lead to $data"
[ -z "$(ls -A "$work/started-here")" ] || fail "files were written where the game was started"

# Without its data the program says so once, naming both places it looked,
# rather than failing on every picture.
moved_data="$work/moved-data"
mv "$data" "$moved_data"
status=0
(cd "$work/started-here" && unset DISPLAY && /usr/games/wuzzles) >"$work/missing.log" 2>&1 || status=$?
mv "$moved_data" "$data"
moved_data=""
[ "$status" -ne 0 ] || fail "without its data the program reported success"
[ "$(grep -c 'missing' "$work/missing.log")" -eq 1 ] || fail "the missing data is not reported once: $(cat "$work/missing.log")"
grep -qxF "  $data" "$work/missing.log" || fail "the message does not name $data: $(cat "$work/missing.log")"
grep -q 'File Not Found' "$work/missing.log" && fail "the program went on to look for each file"

dpkg -L wuzzles >"$work/files" || fail "dpkg -L"
dpkg -r wuzzles >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
installed=""
while read -r path; do
  [ -f "$path" ] && fail "left behind after removal: $path"
done <"$work/files"
[ -e "$data" ] && fail "left behind after removal: $data"
grep -q "application/x-wuzzles-egg" /usr/share/mime/globs2 && fail "the egg type outlived the package"
echo PASS
