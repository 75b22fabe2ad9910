#!/bin/bash
# wine_console_close.sh CASE EXE DAT PREFIX: the Windows headless program,
# asked by the system to end while its script still has minutes to run,
# saves game.dat as a clean quit does (the creature its script deleted
# gone) and ends with status 0.
#   ctrl-c:      Ctrl+C typed on its console (Wine's console on a terminal)
#   end-session: the session ends (wineboot --end-session), under Xvfb
set -u
case_name=$1 exe=$(realpath "$2") dat=$(realpath "$3") prefix=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
source "$here/wine_lib.sh"
trap wine_cleanup EXIT

[ -f "$exe" ] || fail "no Windows headless program at $exe"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wait_for_last_wine_session

play=$(fresh_folder play)
# The screenshot says the frame loop runs; the ticks after it would take
# far longer than the test's bounds.
printf 'move 145 254\nkey Delete\nticks 5\nscreenshot ready.png\nticks 10000000\n' >"$play/script.txt"
ready() { [ -f "$play/ready.png" ]; }

case $case_name in
  ctrl-c)
    command -v script >/dev/null || fail "script (util-linux) is not installed"
    # Only the console's event: no window system to hear of anything else.
    unset DISPLAY
    # exec: script runs the command through $SHELL, and a shell left
    # waiting between it and Wine (dash does) dies of the terminal's SIGINT.
    command="exec $(printf '%q ' wine "$exe" --no-sound --script script.txt)"
    status=0
    # script gives Wine a terminal, whose ^C Wine's console turns into the
    # Ctrl+C event; script waits for the program after its input ends.
    { poll_until 60 ready && printf '\003'; } |
      (cd "$play" && timeout 120 script -qefc "$command" /dev/null) >"$work/game.log" 2>&1 || status=$?
    ready || fail "the script did not reach its screenshot"
    [ "$status" -eq 0 ] || fail "the program ended with status $status after Ctrl+C"
    ;;
  end-session)
    require_tools wine
    start_xvfb 640x480x24
    start_game "$play" wine "$exe" --no-sound --script script.txt
    poll_until 60 ready || fail "the script did not reach its screenshot"
    wine_within 60 "wineboot --end-session" wineboot --end-session >"$work/wineboot.log" 2>&1
    expect_clean_exit 60
    ;;
  *) fail "unknown case $case_name" ;;
esac

saved="$play/game.dat"
[ -f "$saved" ] || fail "no game.dat written"
records=$(grep -cx 1 "$saved")
[ "$records" = 5 ] || fail "game.dat holds $records creatures, not 5"
[ "$(tail -n 1 "$saved")" = 0 ] || fail "game.dat does not end with its end marker"
echo "ok: $case_name saves"
