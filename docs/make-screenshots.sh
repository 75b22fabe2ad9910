#!/usr/bin/env bash
# Makes the README's pictures in docs/ by running each docs/*.txt script
# through wuzzles-headless on a fresh field with a fixed clock, so every run
# draws the same pixels.
#   WZ_HEADLESS=path/to/wuzzles-headless  use that binary instead of building one
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
if [ -z "${WZ_HEADLESS:-}" ]; then
  build=build/looks
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DWZ_SANITIZE=ON -DWZ_TESTS=ON >/dev/null
  cmake --build "$build" --target wuzzles-headless -j2
  WZ_HEADLESS=$repo/$build/app/wuzzles-headless
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in docs/fresh-start.txt docs/hatching.txt docs/rocket.txt docs/help.txt; do
  name=$(basename "$script" .txt)
  # Each picture starts from six fresh creatures: no game.dat from a previous run.
  rm -rf "$work/run" && mkdir "$work/run"
  ln -s "$repo/dat" "$work/run/dat"
  (cd "$work/run" && "$WZ_HEADLESS" --no-sound --clock 1000 --script "$repo/$script" >/dev/null)
  cp "$work/run/$name.png" "docs/$name.png"
  echo "docs/$name.png"
done
