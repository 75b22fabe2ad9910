#!/usr/bin/env bash
# Prints length, peak and clipping of every wave file in a folder (default
# dat/), measured with `sox FILE -n stat`.
# --check: also fail unless every syllable lasts 80 to 250 ms, the purr, egg
# and rocket sounds are there, and nothing clips.
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
dir="${1:-$(dirname "$0")/../dat}"
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

printf '%-12s %6s %9s %9s %9s %8s\n' file rate length_ms max_amp min_amp clipped
for f in "$dir"/*.wav; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  stats=$(sox "$f" -n stat 2>&1)
  rate=$(soxi -r "$f")
  length=$(awk -F: '/^Length \(seconds\)/ {printf "%.1f", $2 * 1000}' <<<"$stats")
  max=$(awk -F: '/^Maximum amplitude/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
  min=$(awk -F: '/^Minimum amplitude/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
  # Full scale reached in either direction counts as clipping.
  clipped=$(awk -v a="$max" -v b="$min" 'BEGIN { print (a >= 0.99997 || b <= -0.99997) ? "yes" : "no" }')
  printf '%-12s %6s %9s %9s %9s %8s\n' "$name" "$rate" "$length" "$max" "$min" "$clipped"
  if [ "$check" = 1 ]; then
    [ "$clipped" = no ] || fail "$name clips"
    if [[ "$name" == syl*.wav ]]; then
      awk -v l="$length" 'BEGIN { exit !(l >= 80 && l <= 250) }' || fail "$name lasts $length ms"
    fi
  fi
done

if [ "$check" = 1 ]; then
  for i in $(seq 0 19); do [ -f "$dir/syl$i.wav" ] || fail "syl$i.wav is missing"; done
  for name in purr.wav egg.wav rocket1.wav; do [ -s "$dir/$name" ] || fail "$name is missing"; done
  [ "$failures" = 0 ] || exit 1
  echo "all sounds pass"
fi
