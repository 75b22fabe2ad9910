# Shared helpers of the real-window tests: a private X server, the game's
# window, and waiting with timeouts instead of fixed sleeps.
# Sourced by the test scripts; they set `work` (a temporary folder) first.

xvfb_pid=""
game_pid=""

# Exit 77 (skipped) only when the X server itself is missing.
require_tools() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
  local tool
  for tool in xdotool "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
}

cleanup() {
  stop_watchdog
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
  return 0
}

fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && { echo "--- game output"; cat "$work/game.log"; }
  exit 1
}

# The processes under the first one given, but for those under the second,
# "pid seconds command" a line.
process_tree() {
  ps -eo pid=,ppid=,etimes=,args= | awk -v root="$1" -v left_out="$2" '
    { parent[$1] = $2; line[$1] = $1 " " $3 "s"; for (i = 4; i <= NF; i++) line[$1] = line[$1] " " $i }
    END {
      for (p in line) {
        for (q = p; (q in parent) && q != root && q != left_out && q > 1; q = parent[q]) {}
        if (q == root && p != root) print line[p]
      }
    }'
}

# A test that outlives its time limit says what it was waiting on and ends
# through its cleanup, before ctest's own limit ends it without a word:
# every command it was running is ended, and with them the wait.
watchdog_pid=""
start_watchdog() {
  local seconds=$1 test_pid=$$
  trap 'exit 1' TERM
  (
    me=$BASHPID
    # The time limit itself, not a wait for anything.
    sleep "$seconds" </dev/null >/dev/null 2>&1
    echo "FAIL: the test did not end within $seconds s; it was waiting on:"
    [ -f "$work/polling" ] && echo "(polling for: $(cat "$work/polling"))"
    waited_on=$(process_tree "$test_pid" "$me")
    echo "$waited_on"
    kill -TERM "$test_pid"
    # shellcheck disable=SC2046
    kill -TERM $(cut -d' ' -f1 <<<"$waited_on") 2>/dev/null
  ) &
  watchdog_pid=$!
}
# KILL: a watchdog just started may not yet take TERM, and it holds the
# test's output open; its sleep holds nothing.
stop_watchdog() {
  [ -n "$watchdog_pid" ] || return 0
  local sleeper
  sleeper=$(ps -o pid= --ppid "$watchdog_pid")
  kill -KILL "$watchdog_pid" $sleeper 2>/dev/null
  wait "$watchdog_pid" 2>/dev/null
  watchdog_pid=""
}
# ctest gives the time limit of a real-window test.
if [ -n "${WZ_TEST_TIME_LIMIT:-}" ]; then start_watchdog "$WZ_TEST_TIME_LIMIT"; fi

# Polls a command until it succeeds or the timeout (seconds) runs out.
poll_until() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  # For the watchdog: what the test polls for.
  echo "$*" >"$work/polling" 2>/dev/null
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
  rm -f "$work/polling"
}

# Starts Xvfb on a display number it picks itself and exports DISPLAY.
start_xvfb() {
  local size=${1:-1024x768x24}
  : >"$work/display"
  # -noreset: the server would otherwise reset when its last client goes,
  # refusing a game started in that moment.
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$size" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  poll_until 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
}

# Takes the X server away at once, as a crashed desktop session would.
stop_xvfb() {
  kill -9 "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

# Starts the game in the background in a folder, output in game.log.
# Usage: start_game FOLDER PROGRAM ARGS...
start_game() {
  local folder=$1
  shift
  (cd "$folder" && exec "$@") >"$work/game.log" 2>&1 &
  game_pid=$!
}

# Prints the id of the game's window once it is shown.
wait_for_window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name 'Tessel-V0.9-Window' 2>/dev/null | head -n 1)
  [ -n "$id" ] || fail "the game's window did not appear"
  echo "$id"
}

# True while the pointer is over the window given. Without a window
# manager the keyboard follows the pointer, unless a test gave it to a window.
pointer_in() { xdotool getmouselocation --shell 2>/dev/null | grep -qx "WINDOW=$1"; }

# Types keys into the window. Without a window manager the keyboard
# follows the pointer, so the pointer is put over the window first.
press_keys() {
  local window=$1
  shift
  xdotool mousemove --window "$window" 20 20
  xdotool key --delay 100 "$@"
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }
game_ended() { ! game_running; }

# Waits for the game to end and checks its exit status is 0.
expect_clean_exit() {
  local timeout=$1
  if ! poll_until "$timeout" game_ended; then
    kill -9 "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
    fail "the game did not end within $timeout s"
  fi
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# A folder of its own for each case, with the data ($dat) and no game.dat.
fresh_folder() {
  local folder="$work/$1"
  mkdir -p "$folder"
  ln -s "$dat" "$folder/dat"
  echo "$folder"
}

# Waits for the game to end and sets `status` to its exit status.
wait_for_end() {
  if ! poll_until 30 game_ended; then
    kill -9 "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
    fail "$1: the game did not end within 30 s"
  fi
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

# The case's folder holds a game.dat of the six fresh creatures, and the
# sanitizers said nothing.
expect_saved() {
  local label=$1 folder=$2 records
  [ -f "$folder/game.dat" ] || fail "$label: no game.dat written"
  records=$(grep -c '^1$' "$folder/game.dat")
  [ "$records" -eq 6 ] || fail "$label: game.dat holds $records creatures, not 6"
  ! grep -qE 'Sanitizer|runtime error' "$work/game.log" || fail "$label: the sanitizers reported an error"
}

# Sanitizer settings for instrumented builds: system libraries' own leaks
# are not ours.
sanitizer_environment() {
  local suppressions=$1
  export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1"
  export SDL_AUDIODRIVER=dummy
  # Inhibiting the screensaver goes through D-Bus, whose library keeps
  # allocations to the end; a private X server has no screensaver anyway.
  export SDL_VIDEO_ALLOW_SCREENSAVER=1
}

# Pictures of the window (need ImageMagick's import, convert and compare).
crop() { convert "$1" -crop "$2" +repage "$3"; }

# The game's 640 x 480 picture as the X server shows it (window at 0,0).
# import now and then fails on a transient X error; a retry covers it.
x_shot() {
  local try
  for try in 1 2 3; do
    timeout 20 bash "$(dirname "${BASH_SOURCE[0]}")/x_screenshot.sh" "$work/root.png" 2>>"$work/import.log" && crop "$work/root.png" 640x480+0+0 "$1" && return 0
    sleep 0.1
  done
  cat "$work/import.log"
  return 1
}

# The game's 640 x 480 picture; a test that shows it scaled redefines this.
picture_shot() { x_shot "$1"; }

# The game draws its own pointer, top-left corner at the pointer, black
# transparent: mouse00.bmp the arrow, mouse02.bmp the grab hand. True when
# the picture at (x, y) shows that one and not the other: each is drawn over
# the picture there, and the pixels it changes are counted, so whatever is
# under the pointer does not count. Needs $dat and $fuzz.
# A picture scaled by a fraction comes back from the screen blurred: with
# pointer_blurred=1 a pointer is shown when drawing it changes under 3/4 of
# its own pixels, and the other one then changes nearly all of its own.
pointer_blurred=0
declare -A pointer_pixels=()
pointer_is() {
  local want=$1 x=$2 y=$3 other=mouse02 name
  [ "$want" = mouse02 ] && other=mouse00
  picture_shot "$work/pointer_shot.png" || return 1
  crop "$work/pointer_shot.png" "32x32+$x+$y" "$work/pointer.png"
  declare -A off
  for name in "$want" "$other"; do
    convert "$work/pointer.png" \( "$dat/$name.bmp" -transparent black \) -composite "$work/$name.png"
    off[$name]=$(compare -fuzz "$fuzz" -metric AE "$work/pointer.png" "$work/$name.png" null: 2>&1)
    [ -n "${pointer_pixels[$name]:-}" ] ||
      pointer_pixels[$name]=$(compare -fuzz "$fuzz" -metric AE "$dat/$name.bmp" -size 32x32 xc:black null: 2>&1)
  done
  echo "drawing $want changes ${off[$want]} pixels, drawing $other ${off[$other]}" >"$work/pointer_diff"
  if [ "$pointer_blurred" = 1 ]; then
    [ $((off[$want] * 4)) -lt $((pointer_pixels[$want] * 3)) ] 2>/dev/null &&
      [ $((off[$other] * 10)) -gt $((pointer_pixels[$other] * 9)) ] 2>/dev/null
  else
    [ "${off[$want]}" -le 8 ] 2>/dev/null && [ "${off[$other]}" -ge 40 ] 2>/dev/null
  fi
}

# Moves the pointer to (x, y) of the field, then runs any further xdotool
# commands given, in the same call. A test that shows the field scaled or
# elsewhere redefines this.
point_at() { xdotool mousemove --window "$window" "$1" "$2" "${@:3}"; }

# True once the game draws its arrow at field point (x, y). A move made while
# the game waited on a dialog or slept is not drawn, so each look moves the
# pointer there again.
arrow_follows() {
  point_at $(($1 + 1)) "$2"
  point_at "$1" "$2"
  pointer_is mouse00 "$1" "$2"
}

creature_near() { picture_shot "$work/field.png" && locate_creature "$work/field.png" "$1" "$2" >"$work/creature_x"; }

# A held creature stands on the pointer, its body centred 30 px above it.
# Over empty sky (hold_check_point), the body there differs from the
# background: the grab hand alone, drawn below and right of the pointer,
# does not reach it, and the hand shows whenever the button is down. The
# point is above the highest jump (a creature on the top ground, hatched
# from an egg, reaches y 45 with its head): lower, a creature jumping past
# passed for one held after a grab that missed.
hold_check_point=(250 60)
creature_hangs_at() {
  local x=$1 y=$2 differing
  picture_shot "$work/hold.png" || return 1
  crop "$work/hold.png" "9x9+$((x - 4))+$((y - 34))" "$work/body.png"
  crop "$work/background.png" "9x9+$((x - 4))+$((y - 34))" "$work/sky.png"
  differing=$(compare -fuzz "$fuzz" -metric AE "$work/body.png" "$work/sky.png" null: 2>&1)
  echo "$differing of 81 pixels above the pointer differ from the sky" >"$work/pointer_diff"
  [ "$differing" -ge 40 ] 2>/dev/null
}

# Takes hold with the right button of the creature nearest x on row y
# (needs $work/background.png). It is looked for on the screen, taken at
# once and lifted to hold_check_point, where it must hang from the pointer;
# one that walked off meanwhile is looked for again. Sets held_x.
take_hold_near() {
  local near=$1 y=$2 try
  for try in 1 2 3 4 5; do
    poll_until 30 creature_near "$near" "$y" || return 1
    held_x=$(cat "$work/creature_x")
    point_at "$held_x" "$y" mousedown 3
    point_at "${hold_check_point[@]}"
    poll_until 20 creature_hangs_at "${hold_check_point[@]}" && return 0
    echo "no creature was held at $held_x ($(cat "$work/pointer_diff")): once more"
    xdotool mouseup 3
    poll_until 30 arrow_follows "${hold_check_point[@]}" || return 1
  done
  return 1
}

# True once the game draws its grab hand at field point (x, y); each look
# moves the pointer there again, as arrow_follows does.
hand_follows() {
  point_at $(($1 + 1)) "$2"
  point_at "$1" "$2"
  pointer_is mouse02 "$1" "$2"
}

# Carries what is held through the field points given (x y x y ...), the
# grab hand shown at each, and lets go at the last: the arrow comes back.
carry_held_to() {
  local x y
  while [ $# -ge 2 ]; do
    x=$1 y=$2
    shift 2
    poll_until 30 hand_follows "$x" "$y" || { echo "no grab hand at ($x, $y) within 30 s" >>"$work/pointer_diff"; return 1; }
  done
  xdotool mouseup 3
  poll_until 30 pointer_is mouse00 "$x" "$y"
}

# Creatures wander, so each is looked for before it is touched (against
# $work/background.png, within $fuzz): the runs of
# columns of row y that differ from the background; prints the middle of
# the run nearest to x.
locate_creature() {
  local shot=$1 x=$2 y=$3
  crop "$shot" "640x1+0+$y" "$work/row.png"
  crop "$work/background.png" "640x1+0+$y" "$work/bgrow.png"
  convert "$work/row.png" "$work/bgrow.png" -compose difference -composite -colorspace gray \
    -threshold "$fuzz" -depth 8 txt:- |
    awk -F'[,:]' -v want="$x" '
      /^[0-9]/ {
        on = ($0 ~ /#FFFFFF|white|gray\(255\)/)
        if (on && start < 0) start = $1
        if (!on && start >= 0) { runs[n++] = start " " ($1 - 1); start = -1 }
      }
      BEGIN { start = -1; n = 0; best = -1 }
      END {
        if (start >= 0) runs[n++] = start " 639"
        for (i = 0; i < n; i++) {
          split(runs[i], r, " ")
          if (r[2] - r[1] < 20) continue
          # Creatures side by side make one run: aim into the first.
          mid = r[2] - r[1] > 80 ? r[1] + 32 : int((r[1] + r[2]) / 2)
          d = mid > want ? mid - want : want - mid
          if (best < 0 || d < bestd) { best = mid; bestd = d }
        }
        if (best < 0) exit 1
        print best
      }'
}

# Drops files on the game's window with the XDND client $xdnd_drop, at a
# point of the screen. The window first shown may be replaced while the
# renderer starts: a drop that found no window to take it (status 3) is made
# again on the one shown now.
# Usage: drop_files ROOT_X ROOT_Y FILE...
drop_files() {
  local attempt status=3
  for attempt in $(seq 20); do
    "$xdnd_drop" "$(wait_for_window)" "$@"
    status=$?
    [ "$status" -eq 3 ] || break
    # The interval between tries; wait_for_window waits for the new window.
    sleep 0.5
  done
  return "$status"
}

# The game's message box is a window of its own named as its caption
# ("Wuzzles" unless given). Prints its id while it is shown.
message_box_id() {
  local id
  id=$(xwininfo -root -tree | awk -v name=" \"${1:-Wuzzles}\": " 'index($0, name) { print $1; exit }')
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
}
message_box_shown() { [ -n "$(message_box_id "$@")" ]; }
message_box_gone() { ! message_box_shown "$@"; }

# Prints the middle "x y" of a one-button box's button, from its picture:
# the button is the lowest band of rows holding anything but the box's
# background (its top-left pixel), and spans that band's drawn columns.
message_box_button_middle() {
  convert "$1" -depth 8 txt:- | awk -F'[,: ]+' '
    /^[0-9]/ {
      x = $1; y = $2; colour = $0; sub(/^[^#]*/, "", colour); sub(/ .*/, "", colour)
      if (x == 0 && y == 0) background = colour
      if (colour == background) next
      drawn[y] = 1
      if (!(y in left) || x < left[y]) left[y] = x
      if (!(y in right) || x > right[y]) right[y] = x
      if (y > lowest) lowest = y
    }
    BEGIN { lowest = -1 }
    END {
      if (lowest < 0) exit 1
      for (top = lowest; (top - 1) in drawn; top--) {}
      middle = int((top + lowest) / 2)
      print int((left[middle] + right[middle]) / 2), middle
    }'
}

# Presses the one button of the game's box (caption $1, "Wuzzles" unless
# given) where its picture shows it, until the box goes. Fails when no box
# is shown within 30 s or it stays.
press_message_box_button() {
  local box try point
  poll_until 30 message_box_shown "$@" || return 1
  for try in 1 2 3 4 5; do
    box=$(message_box_id "$@")
    [ -n "$box" ] || return 0
    # A box just mapped may not be drawn yet: its picture is taken again.
    if timeout 20 import -window "$box" "$work/box.png" 2>>"$work/import.log" && point=$(message_box_button_middle "$work/box.png"); then
      # shellcheck disable=SC2086
      xdotool mousemove --window "$box" $point click 1
    fi
    poll_until 5 message_box_gone "$@" && return 0
  done
  return 1
}
