#!/usr/bin/env bash
# Builds the data generator (optimised, in its own build folder) and writes
# every picture and sound into dat/, and the application icon in every size
# into packaging/icons/ and packaging/wuzzles.ico.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/datagen-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DWZ_TESTS=OFF >/dev/null
cmake --build "$build" --target wz-datagen -j "$(nproc)"
mkdir -p dat
"$build/tools/datagen/wz-datagen" dat
echo "dat/: $(ls dat | wc -l) files written"
"$build/tools/datagen/wz-datagen" --icons packaging/icons io.github.wuzzles.Wuzzles
echo "packaging/icons/: $(find packaging/icons -name '*.png' | wc -l) icons written"
"$build/tools/datagen/wz-datagen" --windows-icon packaging/wuzzles.ico
echo "packaging/wuzzles.ico written"
