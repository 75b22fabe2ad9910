#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a while.
#   scripts/fuzz.sh [seconds per target, default 60] [target...]
# Seeds come from fuzz/corpus/<target>; what the fuzzer adds goes to
# build/fuzz/corpus/<target>, findings to build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
# The targets work in a scratch folder of their own, so paths are absolute.
root="$PWD"

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

bash scripts/deps.sh clang libclang-rt-14-dev
[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j2 --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  work="$root/build/fuzz/corpus/$target"
  artifacts="$root/build/fuzz/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  options=(-max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64
           -artifact_prefix="$artifacts" -print_final_stats=1)
  [ -f "fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  echo "== $target for ${seconds}s"
  if ! "build/fuzz/fuzz/$target" "${options[@]}" "$work" "$root/fuzz/corpus/$target" 2>"build/fuzz/$target.log"; then
    echo "!! $target stopped on a finding; see build/fuzz/$target.log and $artifacts"
    status=1
  fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)" \
    "build/fuzz/$target.log" || true
done
exit $status
