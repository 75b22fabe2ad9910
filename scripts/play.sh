#!/usr/bin/env bash
# Builds the game and starts it from the repository (data in dat/, saves in
# game.dat here). Arguments go to the game, e.g. -F for a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target wuzzles -j "$(nproc)"
exec ./build/release/app/wuzzles "$@"
