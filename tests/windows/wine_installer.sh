#!/usr/bin/env bash
# The Windows installer under Wine: a silent install for the current player
# only, the Start-menu entry and the .egg file type in the player's classes,
# an egg opened with `start` starting the game with that egg, and a silent
# uninstall that takes the program, its entry and its file type away and
# leaves the player's %APPDATA%\Wuzzles.
# Usage: wine_installer.sh INSTALLER_EXE WINE_PREFIX
set -u
installer=$(realpath "$1") prefix=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
source "$here/wine_lib.sh"
trap 'stop_games; unmirror; wine_cleanup' EXIT
require_tools wine
[ -f "$installer" ] || fail "no installer at $installer (makensis: bash scripts/deps.sh --windows)"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
profile=$prefix/drive_c/users/$(whoami)
export USER=$(whoami)
installed=$profile/AppData/Local/Programs/Wuzzles
roaming=$profile/AppData/Roaming/Wuzzles
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Wuzzles.lnk"
classes='HKCU\Software\Classes'

# A key's values; fails when there is no such key.
query() {
  local out
  out=$(timeout 30 wine reg query "$@" 2>/dev/null) || return 1
  tr -d '\r' <<<"$out"
}
# The game's processes in this prefix (other prefixes may run one too).
game_pids() {
  local pid
  for pid in $(pgrep -f 'wuzzles\.exe'); do
    grep -qz "^WINEPREFIX=$prefix\$" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
}
no_game() { [ -z "$(game_pids)" ]; }
has_game() { ! no_game; }
stop_games() {
  local pid
  for pid in $(game_pids); do kill "$pid"; done
}
# A Wine command started while the last one's session goes away can end at
# once having done nothing, so each step is tried again, within a bound.
reg_step() { timeout 30 wine reg "$@" >/dev/null 2>&1; }
# Wine's HKEY_CLASSES_ROOT does not merge the player's own classes in as
# Windows does, so `start` would not see them: the installer's keys are
# shown there as Windows shows them, and taken away again after.
mirror() {
  local key
  for key in .egg Wuzzles.Egg; do
    poll_until 30 reg_step export "$classes\\$key" "$work/key.reg" /y || fail "cannot export $key"
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | sed 's/HKEY_CURRENT_USER\\Software\\Classes/HKEY_CLASSES_ROOT/' \
      >"$work/mirror.reg"
    poll_until 30 reg_step import "$work/mirror.reg" || fail "cannot show $key in HKEY_CLASSES_ROOT"
  done
}
unmirror() {
  timeout 30 wine reg delete 'HKCR\.egg' /f >/dev/null 2>&1
  timeout 30 wine reg delete 'HKCR\Wuzzles.Egg' /f >/dev/null 2>&1
  return 0
}

no_game || fail "a game already runs in $prefix"
wait_for_last_wine_session
# The display comes first: a Wine session that began without one gives no
# program started in it a window.
start_xvfb 800x600x24
hold_wine_session
rm -rf "$installed" "$roaming"

# --- silent install
timeout 120 wine "$installer" /S || fail "the installer failed or did not end within 120 s"
poll_until 60 test -f "$installed/Uninstall.exe" || fail "nothing installed in $installed"
for file in wuzzles.exe README.txt LICENSE.txt dat/background.bmp dat/syl0.wav; do
  [ -f "$installed/$file" ] || fail "$file is not installed"
done
[ -e "$installed/wuzzles-headless.exe" ] && fail "the headless program is installed for players"
if command -v x86_64-w64-mingw32-nm >/dev/null; then
  x86_64-w64-mingw32-nm "$installed/wuzzles.exe" 2>&1 | grep -q 'no symbols' || fail "wuzzles.exe is not stripped"
fi
for setting in PerMonitorV2 activeCodePage supportedOS; do
  grep -aq "$setting" "$installed/wuzzles.exe" || fail "wuzzles.exe carries no manifest with $setting"
done
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
windows_folder='C:\users\'"$USER"'\AppData\Local\Programs\Wuzzles'
query "$classes\\.egg" /ve | grep -q 'REG_SZ *Wuzzles\.Egg$' || fail ".egg is not the game's: $(query "$classes\\.egg")"
command=$(query "$classes\\Wuzzles.Egg\\shell\\open\\command" /ve)
grep -qF "\"$windows_folder\\wuzzles.exe\" \"%1\"" <<<"$command" || fail "an egg opens with: $command"
query "$classes\\Wuzzles.Egg\\DefaultIcon" /ve | grep -qF "$windows_folder\\wuzzles.exe,0" ||
  fail "no icon for eggs: $(query "$classes\\Wuzzles.Egg\\DefaultIcon")"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Wuzzles'
query "$uninstall_key" /v DisplayName | grep -q Wuzzles || fail "not listed among the installed programs"
echo "ok: installed for the player, with its Start-menu entry and the .egg type"

# --- an egg opened from the desktop
egg=$work/$'caf\u00e9'.egg
printf '145.000000 284\na3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n' >"$egg"
mirror
timeout 60 wine start /unix "$egg" >"$work/start.log" 2>&1 || fail "start failed or did not end within 60 s: $(cat "$work/start.log")"
# What the game was started with, while it runs.
arguments() {
  local pid
  for pid in $(game_pids); do tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null; done
}
poll_until 30 has_game || fail "opening an egg did not start the game: $(cat "$work/start.log")"
# Wine rewrites the command line of a process as it starts it: read in
# that moment it can be empty or cut short.
started_with_egg() {
  arguments=$(arguments)
  grep -qF $'caf\u00e9.egg' <<<"$arguments" && grep -qF "$windows_folder\\wuzzles.exe" <<<"$arguments"
}
poll_until 30 started_with_egg ||
  fail "the game started without the egg, or another program started: '$arguments'; the prefix's processes now: $(wine_processes); start said: $(cat "$work/start.log")"
# Started, it made the player's folder with its data copy; that folder
# must outlive the uninstall.
poll_until 30 test -f "$roaming/dat/background.bmp" || fail "the game made no player's folder at $roaming"
stop_games
poll_until 30 no_game || fail "the game did not end"
unmirror
echo "ok: an egg opened with start started the installed game with it"

# --- silent uninstall; the uninstaller runs on from a copy of itself
timeout 120 wine "$installed/Uninstall.exe" /S || fail "the uninstaller failed or did not end within 120 s"
# Its last step takes it off the list of installed programs.
uninstalled() { [ ! -e "$installed" ] && ! query "$uninstall_key" >/dev/null; }
poll_until 60 uninstalled || fail "not uninstalled: $(ls -R "$installed" 2>&1) $(query "$uninstall_key")"
[ -e "$shortcut" ] && fail "the Start-menu entry stayed"
query "$classes\\Wuzzles.Egg" >/dev/null && fail "the egg type stayed"
query "$classes\\.egg" /ve | grep -q Wuzzles && fail ".egg still opens the game"
[ -f "$roaming/dat/background.bmp" ] || fail "the uninstaller took the player's folder"
rm -rf "$roaming"
echo "ok: uninstalled, the player's folder kept"
echo PASS
