#!/usr/bin/env bash
# Prints length, peak and clipping of every wave file in a folder (default
# dat/), measured with `sox FILE -n stat`.
# --check: also fail unless every syllable lasts 80 to 250 ms, the purr, egg
# and rocket sounds are there, nothing clips, and each file peaks at its
# level (the game sums voices at full volume, so each leaves headroom):
# syllables -9 dBFS, purr -12, egg and rocket -8, each within 0.3 dB.
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
dir="${1:-$(dirname "$0")/../dat}"
command -v sox >/dev/null || { echo "sox is not installed" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expected_peak_db() {
  case "$1" in
    syl*.wav) echo -9 ;;
    purr.wav) echo -12 ;;
    egg.wav | rocket1.wav) echo -8 ;;
    *) echo "" ;;
  esac
}

printf '%-12s %6s %9s %9s %9s %8s %8s\n' file rate length_ms max_amp min_amp peak_db clipped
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
  peak_db=$(awk -v a="$max" -v b="$min" 'BEGIN { p = (a > -b) ? a : -b; if (p <= 0) print "-inf"; else printf "%.2f", 20 * log(p) / log(10) }')
  printf '%-12s %6s %9s %9s %9s %8s %8s\n' "$name" "$rate" "$length" "$max" "$min" "$peak_db" "$clipped"
  if [ "$check" = 1 ]; then
    [ "$clipped" = no ] || fail "$name clips"
    if [[ "$name" == syl*.wav ]]; then
      awk -v l="$length" 'BEGIN { exit !(l >= 80 && l <= 250) }' || fail "$name lasts $length ms"
    fi
    want=$(expected_peak_db "$name")
    if [ -n "$want" ]; then
      awk -v p="$peak_db" -v w="$want" 'BEGIN { d = p - w; exit !(p != "-inf" && d <= 0.3 && d >= -0.3) }' ||
        fail "$name peaks at $peak_db dBFS, not $want"
    fi
  fi
done

if [ "$check" = 1 ]; then
  for i in $(seq 0 19); do [ -f "$dir/syl$i.wav" ] || fail "syl$i.wav is missing"; done
  for name in purr.wav egg.wav rocket1.wav; do [ -s "$dir/$name" ] || fail "$name is missing"; done
  [ "$failures" = 0 ] || exit 1
  echo "all sounds pass"
fi
