#!/usr/bin/env bash
# A long random session through wuzzles-headless, from a seed: drags into the
# cage and the rocket and across the field, pokes, deletes, egg saves and
# loads (some cancelled, some to places that cannot be written or read),
# lost surfaces, activation changes, mute and the help picture. Prints the
# ticks run and the resident memory at every 100,000 ticks (and at the end).
#   scripts/soak.sh [ticks, default 1000000] [seed, default 1] [wuzzles-headless]
# The exit status is the game's; it is 1 as well when the sanitizers spoke.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-1000000}
seed=${2:-1}
program=$(realpath "${3:-build/test/app/wuzzles-headless}")
[ -x "$program" ] || { echo "soak: no program at $program (cmake --build --preset test)"; exit 2; }
dat="$PWD/dat"
report_every=100000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game" "$work/eggs"
ln -s "$dat" "$work/game/dat"

# Random numbers come from bash's generator, seeded once; they are drawn in
# this shell only (a subshell would draw from a fresh seed).
RANDOM=$seed
grounds=(172 254 339)

# One random action of the player, on stdout.
action() {
  local x=$((20 + RANDOM % 600)) y=${grounds[$((RANDOM % 3))]}
  case $((RANDOM % 16)) in
    0|1) echo "drag $x $y 539 119" ;;
    2) echo "drag $x $y 70 150" ;;
    3|4) echo "drag $x $y $((20 + RANDOM % 600)) $((50 + RANDOM % 400))" ;;
    5|6|7) echo "click $x $y" ;;
    8) echo "move $x $y"; echo "key Delete" ;;
    9) echo "rdown $x $y"
       case $((RANDOM % 3)) in
         0) echo "dialog $work/eggs/egg$((RANDOM % 20))" ;;
         1) echo "dialog cancel" ;;
         2) echo "dialog /nonexistent/folder/egg" ;;
       esac
       echo "key S"; echo "rup $x $y" ;;
    10) case $((RANDOM % 3)) in
          0) echo "dialog $work/eggs/egg$((RANDOM % 20)).egg" ;;
          1) echo "dialog cancel" ;;
          2) echo "dialog $work/eggs/missing.egg" ;;
        esac
        echo "key L" ;;
    11) echo "lose-surfaces" ;;
    12) echo "activate 0"; echo "wait $((100 + RANDOM % 900))"; echo "activate 1" ;;
    13) echo "key M" ;;
    14) echo "key F1"; echo "wait $((100 + RANDOM % 900))"; echo "key Enter" ;;
    15) echo "key F11" ;;
  esac
}

script="$work/script.txt"
{
  done_ticks=0
  next_report=$report_every
  while [ "$done_ticks" -lt "$total" ]; do
    action
    step=$((1 + RANDOM % 300))
    [ $((done_ticks + step)) -gt "$next_report" ] && step=$((next_report - done_ticks))
    [ $((done_ticks + step)) -gt "$total" ] && step=$((total - done_ticks))
    echo "ticks $step"
    done_ticks=$((done_ticks + step))
    if [ "$done_ticks" -ge "$next_report" ] || [ "$done_ticks" -ge "$total" ]; then
      echo "state"
      next_report=$((next_report + report_every))
    fi
  done
} >"$script"

echo "soak: $total ticks from seed $seed ($(grep -c '^ticks' "$script") actions)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
start=$SECONDS
(cd "$work/game" && exec "$program" --no-sound --clock "$seed" --script "$script" >"$work/states" 2>"$work/errors.log") &
pid=$!
# Each state line the game prints marks a report; memory is read as it comes.
reported=0
report_new_states() {
  local rss=$1 line ticks creatures
  while [ "$(wc -l <"$work/states")" -gt "$reported" ]; do
    reported=$((reported + 1))
    line=$(sed -n "${reported}p" "$work/states")
    ticks=$(sed -E 's/^\{"tick":([0-9]+).*/\1/' <<<"$line")
    creatures=$(grep -o '"genome"' <<<"$line" | wc -l)
    echo "ticks $ticks  resident $rss kB  creatures $creatures  after $((SECONDS - start)) s"
  done
}
while kill -0 "$pid" 2>/dev/null; do
  report_new_states "$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo '?')"
  # The sampling period of the memory figures, not a wait for anything.
  sleep 0.5
done
status=0
wait "$pid" || status=$?
report_new_states "(ended)"
if grep -qE 'Sanitizer|runtime error' "$work/errors.log"; then
  echo "soak: the sanitizers reported:"; cat "$work/errors.log"; exit 1
fi
[ -s "$work/game/game.dat" ] || { echo "soak: no game.dat at the end"; exit 1; }
echo "soak: the game ended with status $status after $((SECONDS - start)) s"
exit "$status"
