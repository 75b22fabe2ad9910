#!/usr/bin/env bash
# Accounts whose names are outside ASCII, under Wine. Štěpán starts the
# installed program (in the profile's own Programs folder) in a real window
# and quits: game.dat and the data copy must be in that very profile, with no
# look-alike folder beside it, and a stale copy of the data is replaced
# though it looks newer. José saves an egg into Documents by a name
# outside ASCII, and one by bytes that are no UTF-8 text: that one is refused
# with a message and the creature stays in play.
# Usage: wine_unicode.sh WUZZLES_EXE WUZZLES_HEADLESS_EXE DAT_FOLDER WINE_PREFIX
set -u
game=$(realpath "$1") headless=$(realpath "$2") dat=$(realpath "$3") prefix=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
source "$here/wine_lib.sh"
trap wine_cleanup EXIT
require_tools wine
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
users=$prefix/drive_c/users

# As the account $1: Wine names the profile after USER.
as_user() {
  local user=$1
  shift
  env USER="$user" LOGNAME="$user" "$@"
}

# --- game.dat in the profile of Štěpán
stepan=$'\u0160t\u011bp\u00e1n'
profile=$users/$stepan
installed="$profile/AppData/Local/Programs/Wuzzles $stepan"
# A Wine started while the last test's server is still going away can end at
# once, having made nothing: the profile is asked for until it is there.
make_profile() { as_user "$stepan" timeout 30 wine cmd /c exit >/dev/null 2>&1; [ -d "$profile" ]; }
wait_for_last_wine_session
# The display comes first: a Wine session that began without one gives no
# program started in it a window.
start_xvfb 800x600x24
hold_wine_session
poll_until 60 make_profile || fail "Wine made no profile folder for $stepan"
roaming=$profile/AppData/Roaming/Wuzzles
rm -rf "$roaming" "$installed"
# A copy from another version, newer by its time: only its content tells.
mkdir -p "$roaming/dat"
printf 'stale' >"$roaming/dat/help.bmp"
touch -d tomorrow "$roaming/dat/help.bmp"
mkdir -p "$installed"
cp "$game" "$installed/wuzzles.exe"
cp -r "$dat" "$installed/dat"
before=$(ls "$users")
start_game "$work" env USER="$stepan" LOGNAME="$stepan" wine "$installed/wuzzles.exe" -F
window=$(wait_for_window)
press_keys "$window" Escape
expect_clean_exit 30
saved="$roaming/game.dat"
[ -f "$saved" ] || fail "no game.dat in $stepan's profile: $(find "$users" -name game.dat)"
[ "$(grep -cx 1 "$saved")" = 6 ] || fail "game.dat holds other than six creatures: $(cat "$saved")"
diff -r "$dat" "$roaming/dat" >/dev/null || fail "the data copy was not brought up to date from dat/"
[ "$(ls "$users")" = "$before" ] || fail "other profile folders appeared: $(ls "$users")"
rm -rf "$installed"
echo "ok: game.dat and the data copy in the profile of $stepan"

# --- eggs in the Documents of José
jose=$'Jos\u00e9'
wine_within 30 "Wine started for $jose" as_user "$jose" wine cmd /c exit >/dev/null 2>&1
documents=$users/$jose/Documents
mkdir -p "$documents"
rm -f "$documents"/*.egg
folder=$work/play
mkdir -p "$folder"
ln -s "$dat" "$folder/dat"
refused=$'caf\xe9'
printf 'rdown 145 254\ndialog C:\\users\\%s\\Documents\\%s\nkey S\nticks 1\n' "$jose" $'caf\u00e9' >"$folder/script.txt"
printf 'rdown 215 254\ndialog C:\\users\\%s\\Documents\\%s\nkey S\nticks 1\nstate\n' "$jose" "$refused" \
  >>"$folder/script.txt"
status=0
(cd "$folder" && as_user "$jose" timeout 120 wine "$headless" --no-sound --clock 1000 --script script.txt >out.txt 2>err.txt) ||
  status=$?
# Wine kills the Unix process of a program that has ended when it is still
# there half a second later, as on a loaded machine it can be: status 137
# with the script's last line, the state, written is a run that ended.
if [ "$status" -ne 0 ] && { [ "$status" -ne 137 ] || ! grep -aq '^{' "$folder/out.txt"; }; then
  fail "the headless program ended with status $status (124: not within 120 s): $(cat "$folder/err.txt")"
fi
[ -s "$documents/"$'caf\u00e9'.egg ] || fail "no café.egg in José's Documents: $(ls "$documents")"
[ "$(ls "$documents" | grep -c '\.egg$')" = 1 ] || fail "other eggs in José's Documents: $(ls "$documents")"
LC_ALL=C grep -aq "messagebox: Save egg: The egg could not be saved to .*: the name is not Unicode (UTF-8) text" \
  "$folder/err.txt" || fail "the refused name was not told: $(cat "$folder/err.txt")"
creatures=$(grep -a '^{' "$folder/out.txt" | tail -n 1 | grep -o '"genome"' | wc -l)
[ "$creatures" = 5 ] || fail "$creatures creatures in play after one egg saved and one refused (5 expected)"
echo "ok: café.egg saved in José's Documents, a name that is no UTF-8 refused"
echo PASS
