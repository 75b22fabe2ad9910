#!/usr/bin/env bash
# Runs the real-window tests (every desktop_ test but the Debian package,
# and the wine.* script tests) N times in a row on the built test tree, two
# at a time, and stops at the first round that fails. Each round's line
# gives its time and the load average; a failed round's output is kept.
# Usage: scripts/rounds.sh [N]   (default 20; build the windows and test
# presets first)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
rounds=${1:-20}
source scripts/test_env.sh
logs=$(mktemp -d /tmp/wuzzles-rounds.XXXXXX)
echo "logs in $logs"
for round in $(seq "$rounds"); do
  start=$SECONDS
  ctest --preset test -j2 -R '^(desktop_|wine\.[a-z0-9_-]+$)' -E '^desktop_deb_package$' \
    --output-on-failure >"$logs/round$round.log" 2>&1
  status=$?
  summary=$(grep -E 'tests passed|tests failed' "$logs/round$round.log" | tail -n 1)
  echo "round $round: $((SECONDS - start)) s, ${summary:-no summary},$(uptime | sed 's/.*load average://')"
  if [ "$status" -ne 0 ]; then
    sed -n '/The following tests FAILED/,$p' "$logs/round$round.log"
    echo "round $round failed: see $logs/round$round.log"
    exit 1
  fi
done
echo "$rounds rounds in a row passed"
