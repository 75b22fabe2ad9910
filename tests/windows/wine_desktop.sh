#!/usr/bin/env bash
# What the Windows program answers and does as a desktop program, under Wine
# and a private X server, as the Linux program does: --help and --version on
# the output it was given, exit 0, no window; a missing dat folder said once,
# exit 1, no game.dat; --window a normal desktop window, centred; Alt+Enter
# between full screen and that window; and the end of the session (the
# system's WM_QUERYENDSESSION and WM_ENDSESSION, from `wineboot --end-session`)
# saving game.dat as a clean quit does.
# Usage: wine_desktop.sh CASE WUZZLES_EXE DAT_FOLDER WINE_PREFIX VERSION
#   CASE: help-version | missing-data | window | toggle | session-end
set -u
case_name=$1 game=$(realpath "$2") dat=$(realpath "$3") prefix=$(realpath "$4") version=$5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
source "$here/wine_lib.sh"
trap wine_cleanup EXIT
require_tools wine xdotool

[ -f "$game" ] || fail "no Windows program at $game"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wait_for_last_wine_session

geometry() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }
# True when the window stands at x,y with the size w x h.
window_is() {
  local window=$1 x=$2 y=$3 w=$4 h=$5 X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  [ "$X" = "$x" ] && [ "$Y" = "$y" ] && [ "$WIDTH" = "$w" ] && [ "$HEIGHT" = "$h" ]
}

# A desktop window of the picture's size, centred on the 1024x768 desktop:
# its frame is centred, so its client area stands a caption's height lower.
is_desktop_window() {
  local window=$1 X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] && [ "$X" -ge 176 ] && [ "$X" -le 192 ] && [ "$Y" -ge 130 ] &&
    [ "$Y" -le 170 ]
}

creature_count() { grep -cx '1' "$1"; }

case $case_name in
  help-version)
    hold_wine_session
    mkdir "$work/here"
    cd "$work/here" || exit 1
    for word in --help --version; do
      status=0
      timeout 120 wine "$game" "$word" >"$work/out" 2>"$work/err" || status=$?
      [ "$status" -eq 0 ] || fail "$word: exit status $status: $(cat "$work/err")"
      cp "$work/out" "$work/$word.txt"
    done
    [ -z "$(ls -A "$work/here")" ] || fail "files appeared where the program ran: $(ls -A "$work/here")"
    head -n 1 "$work/--help.txt" | grep -q '^Usage: wuzzles' || fail "the usage: $(head -n 3 "$work/--help.txt")"
    for text in ' -F ' ' --window ' ' --help ' ' --version ' WUZZLES_SCALE game.dat 'APPDATA'; do
      grep -qF -- "$text" "$work/--help.txt" || fail "the usage does not mention '$text'"
    done
    head -n 1 "$work/--version.txt" | tr -d '\r' | grep -qx "wuzzles $version" ||
      fail "version line: $(head -n 1 "$work/--version.txt")"
    ;;
  missing-data)
    # As "Run" on the program inside a zip does: no dat beside it, none here.
    mkdir "$work/unpacked"
    cp "$game" "$work/unpacked/wuzzles.exe"
    cd "$work/unpacked" || exit 1
    status=0
    timeout 120 wine ./wuzzles.exe -F >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$work/err")"
    [ "$(grep -c 'missing' "$work/err")" -eq 1 ] || fail "not said once: $(cat "$work/err")"
    grep -qF 'unpacked\dat' "$work/err" || fail "the message does not say where it looked: $(cat "$work/err")"
    [ ! -e "$work/unpacked/game.dat" ] || fail "a game.dat was written"
    ;;
  window | toggle | session-end)
    start_xvfb 1024x768x24
    mkdir "$work/play"
    ln -s "$dat" "$work/play/dat"
    if [ "$case_name" = window ]; then
      start_game "$work/play" wine "$game" --window
    else
      start_game "$work/play" wine "$game"
    fi
    window=$(wait_for_window)
    if [ "$case_name" = window ]; then
      # A desktop window of the picture's size, centred on the desktop.
      poll_until 30 is_desktop_window "$window" || fail "not a centred 640x480 window: $(geometry "$window")"
    elif [ "$case_name" = toggle ]; then
      poll_until 30 window_is "$window" 0 0 1024 768 || fail "not full screen: $(geometry "$window")"
      press_keys "$window" alt+Return
      poll_until 30 is_desktop_window "$window" ||
        fail "Alt+Enter did not make a desktop window: $(geometry "$window")"
      press_keys "$window" alt+Return
      poll_until 30 window_is "$window" 0 0 1024 768 || fail "Alt+Enter did not go back: $(geometry "$window")"
      game_running || fail "the game ended on Alt+Enter"
    else
      # One creature deleted (Delete over it, while the drowsy creatures still
      # stand where they started): five are left for game.dat. Full screen
      # shows the picture 1.6 times larger, without bars.
      poll_until 30 window_is "$window" 0 0 1024 768 || fail "not full screen: $(geometry "$window")"
      xdotool mousemove --sync --window "$window" $((145 * 8 / 5)) $((254 * 8 / 5))
      xdotool key Delete
      game_running || fail "the game ended on Delete"
      timeout 60 wineboot --end-session >"$work/wineboot.log" 2>&1 &
      wineboot_pid=$!
      expect_clean_exit 60
      status=0
      wait "$wineboot_pid" || status=$?
      [ "$status" -ne 124 ] || fail "wineboot --end-session did not end within 60 s"
      saved="$work/play/game.dat"
      [ -f "$saved" ] || fail "no game.dat written when the session ended: $(cat "$work/game.log")"
      [ "$(creature_count "$saved")" = 5 ] || fail "game.dat holds $(creature_count "$saved") creatures, not 5"
      [ "$(tail -n 1 "$saved")" = 0 ] || fail "game.dat does not end with its end marker"
    fi
    [ "$case_name" = session-end ] || { press_keys "$window" Escape; expect_clean_exit 30; }
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo PASS
