#!/usr/bin/env bash
# Builds the benchmarks, runs them all and writes docs/performance.md: one
# table of figure | ours | reference | ratio, every ratio measured in this
# run. A ratio below 1 is better than the reference for times and CPU use.
# Usage: bench/run_all.sh [--quick]
#   --quick   short runs and no window measurement (a smoke of the scripts)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build/bench"
quick=0
[ "${1:-}" = "--quick" ] && quick=1
min_time=0.5
[ $quick = 1 ] && min_time=0.05

cmake --preset bench -S "$root" >/dev/null
cmake --build "$build" -j2 >/dev/null

out="$root/docs/performance.md"
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# row FIGURE OURS REFERENCE [RATIO]: ratio is ours / reference unless given.
row() {
  local ratio=${4:-$(awk -v o="$2" -v r="$3" 'BEGIN { printf "%.2f", (r + 0 > 0 ? o / r : 0) }')}
  echo "| $1 | $2 | $3 | $ratio |" >>"$rows"
}

# Benchmark CSV: name,iterations,real_time,cpu_time,time_unit,...
csv() { "$@" --benchmark_format=csv 2>/dev/null | sed -n '/^name,/,$p' | tail -n +2; }
field() { awk -F, -v n="\"$2\"" -v c="$3" '$1 == n { print $c }' "$1"; }

echo "ticks with N creatures..." >&2
ticks=$(mktemp)
if [ $quick = 1 ]; then
  csv "$build/bench/tick_bench" --benchmark_filter='/creatures:(100|1000)/' >"$ticks"
else
  csv "$build/bench/tick_bench" >"$ticks"
fi
per_creature_100=$(awk -v m="$(field "$ticks" "BM_TickWithFrame/creatures:100/iterations:3/manual_time" 3)" 'BEGIN { print m * 1000 / 100 }')
for n in 100 1000 5000 10000; do
  ms=$(field "$ticks" "BM_TickWithFrame/creatures:$n/iterations:3/manual_time" 3)
  [ -n "$ms" ] || continue
  budget=$(awk -v n=$n 'BEGIN { print (n <= 5000 ? 3 : 6) }')
  row "tick with its frame, $n creatures (ms; reference: budget)" "$(printf '%.3f' "$ms")" "$budget"
  row "cost per creature at $n against 100 (us)" "$(awk -v m="$ms" -v n=$n 'BEGIN { printf "%.3f", m * 1000 / n }')" \
    "$(printf '%.3f' "$per_creature_100")"
done
for n in 1000 5000 10000; do
  queued=$(field "$ticks" "BM_TickWithFrame/creatures:$n/iterations:3/manual_time" 3)
  at_once=$(field "$ticks" "BM_TickWithFrameDrawnAtOnce/creatures:$n/iterations:3/manual_time" 3)
  [ -n "$queued" ] && [ -n "$at_once" ] || continue
  row "tick with its frame, $n creatures (ms; reference: each blit copied at once)" "$(printf '%.3f' "$queued")" \
    "$(printf '%.3f' "$at_once")"
done
# Sustained play: ticks 300 to 600; layouts 0 spread, 1 stacked, 2 any height.
layouts=(spread stacked "at any height")
for layout in 0 1 2; do
  for n in 1000 5000 10000; do
    ms=$(field "$ticks" "BM_SustainedTick/creatures:$n/layout:$layout/iterations:3/manual_time" 3)
    [ -n "$ms" ] || continue
    budget=$(awk -v n=$n 'BEGIN { print (n <= 5000 ? 3 : 6) }')
    row "sustained tick, $n creatures ${layouts[$layout]} (ms; reference: budget)" "$(printf '%.3f' "$ms")" "$budget"
  done
done
rm -f "$ticks"

echo "mixer..." >&2
mix=$(mktemp)
csv "$build/bench/mix_bench" --benchmark_min_time=$min_time >"$mix"
for arg in 1 0; do
  ms=$(awk -F, -v a="centred:$arg" '$1 ~ a { print $4 }' "$mix")
  label=$([ $arg = 1 ] && echo "centred" || echo "panned")
  row "mixing 1 s of 48 kHz audio, 24 $label voices (ms CPU; reference: budget)" "$(printf '%.3f' "$ms")" 1
done
rm -f "$mix"

echo "keyed blits of the game's pictures..." >&2
sprites=$(mktemp)
csv "$build/bench/sprite_blit_bench" --benchmark_min_time=$min_time >"$sprites"
for picture in blob-base eyes-ahead birdcage1 rocket; do
  for temperature in warm cold; do
    ours=$(field "$sprites" "KeyedSprite/$picture.bmp/$temperature/ours" 4)
    rle=$(field "$sprites" "KeyedSprite/$picture.bmp/$temperature/sdl_rle" 4)
    plain=$(field "$sprites" "KeyedSprite/$picture.bmp/$temperature/sdl" 4)
    row "keyed blit of $picture, $temperature (ns; reference: SDL2 with RLE)" "$(printf '%.1f' "$ours")" \
      "$(printf '%.1f' "$rle")"
    row "keyed blit of $picture, $temperature (ns; reference: SDL2 colour key)" "$(printf '%.1f' "$ours")" \
      "$(printf '%.1f' "$plain")"
  done
done
rm -f "$sprites"

echo "headless fast-forward..." >&2
factor=$(bash "$here/fast_forward.sh" "$build" $([ $quick = 1 ] && echo 10 || echo 300))
row "headless play on the fresh six creatures (x real time, higher is better; reference: target)" "$factor" 1000 \
  "$(awk -v f="$factor" 'BEGIN { printf "%.2f", f / 1000 }')"

if [ $quick = 0 ] && command -v Xvfb >/dev/null; then
  echo "the window under Xvfb..." >&2
  window=$(mktemp)
  if bash "$here/cpu_usage.sh" "$build" >"$window" 2>&1; then :; fi
  grep -q '^floor' "$window" && while IFS='|' read -r figure ours reference ratio; do
    row "$figure" "$ours" "$reference" "$ratio"
  done < <(sed -n 's/^table: //p' "$window")
  rm -f "$window"
fi

{
  echo "# Performance"
  echo
  echo "Written by \`bench/run_all.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
  echo "($(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'))."
  echo "Each ratio is ours over the reference, both measured in the same run;"
  echo "where the reference is a budget, a ratio of at most 1 meets it."
  echo
  echo "| figure | ours | reference | ratio |"
  echo "|---|---|---|---|"
  cat "$rows"
  cat "$here/performance_notes.md"
} >"$out"
echo "wrote $out" >&2
