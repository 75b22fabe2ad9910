#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a while, or for a number of
# executions.
#   scripts/fuzz.sh [SECONDS | --runs N [--seconds SECONDS]] [target...]
# (default: 60 seconds each).
# Seeds come from fuzz/corpus/<target>; what the fuzzer adds goes to
# build/fuzz/corpus/<target>, findings to build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

limit=(-max_total_time=60)
what="60s"
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="$2")
  what="$2 executions"
  shift 2
  # At most this long, however many executions that makes.
  if [ "${1:-}" = "--seconds" ]; then
    limit+=(-max_total_time="$2")
    what+=" or ${2}s"
    shift 2
  fi
elif [ $# -gt 0 ]; then
  limit=(-max_total_time="$1")
  what="${1}s"
  shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

bash scripts/deps.sh clang libclang-rt-14-dev
[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j2 --target "${targets[@]}"

# A smaller quarantine of freed blocks than the default 256 MB: the blocks of
# the inputs just before still wait there (a use after free shows as
# before), and the memory of every input is not always fresh pages from the
# system, which made the file targets several times slower; 8 MB rather
# than 32 took the population target's page faults down again.
# Each block also keeps only the four innermost calls of where it was made
# and freed: unwinding and storing 30 of them for every allocation slowed
# the population target by about a fifth. A finding run again by hand
# (build/fuzz/fuzz/<target> <artifact>) shows the whole stacks.
export ASAN_OPTIONS="quarantine_size_mb=8:malloc_context_size=4${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

status=0
for target in "${targets[@]}"; do
  work="$root/build/fuzz/corpus/$target"
  artifacts="$root/build/fuzz/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  # One process per target: nothing else adds to its corpus folder, which
  # the fuzzer would otherwise list again every second.
  # Inputs that run long get less of the fuzzer's time than quick ones with
  # features as rare: a few slow ones (large pictures, long populations)
  # otherwise took most of the run. The corpora grown either way reach the
  # same coverage when replayed.
  options=("${limit[@]}" -reload=0 -entropic_scale_per_exec_time=1 -max_len=4096 -timeout=10 -rss_limit_mb=2048
           -malloc_limit_mb=64 -artifact_prefix="$artifacts" -print_final_stats=1)
  [ -f "fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  echo "== $target for $what"
  if ! "build/fuzz/fuzz/$target" "${options[@]}" "$work" "$root/fuzz/corpus/$target" 2>"build/fuzz/$target.log"; then
    echo "!! $target stopped on a finding; see build/fuzz/$target.log and $artifacts (run the target on it for whole stacks)"
    status=1
  fi
  # The last status line carries the coverage reached.
  grep -E "^#[0-9]+" "build/fuzz/$target.log" | tail -1 || true
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)" \
    "build/fuzz/$target.log" || true
done
exit $status
