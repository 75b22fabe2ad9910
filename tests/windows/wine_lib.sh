# shellcheck shell=bash
# Shared helpers of the Wine tests that share one prefix and run one at a
# time. Sourced after xvfb_lib.sh, once WINEPREFIX is exported.

# The live processes of this prefix's Wine session, "pid command" a line
# (other prefixes may run Wine too).
wine_processes() {
  local environ pid state
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    grep -qz "^WINEPREFIX=$WINEPREFIX\$" "$environ" 2>/dev/null || continue
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1)
    [ -n "$state" ] && [ "$state" != Z ] && echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline")"
  done
}

# The last Wine session must be gone before a test starts its own: a game
# started while it goes away, on that test's display, cannot make its
# window. A process left running would keep that session for ever.
wait_for_last_wine_session() {
  timeout 60 wineserver --wait ||
    fail "the last Wine session in $WINEPREFIX did not end within 60 s; still running: $(wine_processes)"
}

# Wine (as Debian runs it) ends a session the moment its last program ends,
# and a program started while it goes away is killed with it, or ends at
# once having done nothing. A test that runs Wine programs one after another
# holds one session from its first to its cleanup. After
# wait_for_last_wine_session, and after start_xvfb if a window is to be
# shown: the session's desktop keeps the display it began with.
hold_wine_session() {
  timeout 30 wineserver -p || fail "no Wine server could be started for $WINEPREFIX"
  wine_session_held=1
}

# Ends this test's Wine session while its display is still there, so that
# nothing of it is left for the next test; whatever does not end by itself
# within 30 s is killed, and a held session is ended at once. For the
# cleanup of a test, after its game.
end_wine_session() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  if [ -n "${wine_session_held:-}" ]; then
    wine_session_held=""
    wineserver -k 2>/dev/null
    timeout 30 wineserver --wait || echo "the held Wine session of $WINEPREFIX did not end when killed"
  elif ! timeout 30 wineserver --wait; then
    echo "Wine processes left running, killed: $(wine_processes)"
    wineserver -k
    timeout 30 wineserver --wait || echo "the Wine session of $WINEPREFIX did not end when killed"
  fi
}

# Runs a Wine command with a bound; a command still running after it fails
# the test, naming what was awaited.
# Usage: wine_within SECONDS WHAT COMMAND...
wine_within() {
  local seconds=$1 what=$2 status=0
  shift 2
  timeout "$seconds" "$@" || status=$?
  [ "$status" -eq 124 ] && fail "$what did not end within $seconds s"
  return "$status"
}

# The cleanup of a Wine test: the game, then the Wine session, then the
# display and the work folder.
wine_cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  game_pid=""
  end_wine_session
  cleanup
}
