#!/usr/bin/env bash
# Replays fuzz corpora under Valgrind's memcheck, which sees reads of memory
# never written (the sanitizers of the fuzz build do not). The targets are
# built as plain programs, without sanitizers or coverage.
#   scripts/memcheck.sh [target...]     (default: bitmap_reader)
# Each target replays fuzz/corpus/<target> and, when there is one, the
# corpus the fuzzer grew in build/fuzz/corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bitmap_reader)

bash scripts/deps.sh valgrind
[ -f build/memcheck/CMakeCache.txt ] || cmake --preset memcheck >/dev/null
cmake --build build/memcheck -j2 --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  inputs=("fuzz/corpus/$target")
  [ -d "build/fuzz/corpus/$target" ] && inputs+=("build/fuzz/corpus/$target")
  echo "== $target under memcheck: ${inputs[*]}"
  if ! valgrind --tool=memcheck --error-exitcode=1 --track-origins=yes --leak-check=full \
      --errors-for-leak-kinds=definite --log-file="build/memcheck/$target.valgrind.log" \
      "build/memcheck/fuzz/$target" "${inputs[@]}"; then
    echo "!! memcheck found errors; see build/memcheck/$target.valgrind.log"
    status=1
  fi
  grep -E "ERROR SUMMARY|definitely lost" "build/memcheck/$target.valgrind.log" || true
done
exit $status
