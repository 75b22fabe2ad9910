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
source scripts/test_env.sh
exec ctest --preset test -j "$(nproc)"
