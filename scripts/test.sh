#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, with the Windows build (cross-compiled first) under Wine,
# after a fuzzing smoke, the ThreadSanitizer run and the web page's browser
# test. The last line is ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --windows --web
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
# The fuzz targets (clang): the committed corpora replayed and each target
# fuzzed a few seconds; the sound under ThreadSanitizer. Long fuzzing runs
# from scripts/fuzz.sh, long sessions from scripts/soak.sh.
bash scripts/fuzz.sh 5
bash scripts/tsan.sh
# The web page: built with Emscripten and played in Chromium against the
# native headless picture built above.
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
ctest --preset web
# Wine turns file names into Windows names through the locale's code set,
# and the Windows tests hand it names outside ASCII: a C locale would refuse
# them whatever locale the caller runs in.
export LC_ALL=C.UTF-8
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec ctest --preset test -j "$(nproc)"
