#!/usr/bin/env bash
# The sound under ThreadSanitizer: builds only what it needs in build/tsan,
# then runs the sound and mixer tests and a headless session with sound.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/tsan/CMakeCache.txt ] || cmake --preset tsan >/dev/null
cmake --build build/tsan -j "$(nproc)" --target test_sound test_dsound wuzzles-headless
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

build/tsan/tests/sound/test_sound --gtest_brief=1
build/tsan/tests/dsound/test_dsound --gtest_brief=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$PWD/dat" "$work/dat"
# Breeding (the egg sound), the rocket, pokes until a creature purrs, mute.
cat >"$work/script.txt" <<'SCRIPT'
ticks 60
drag 145 254 539 119
drag 215 254 539 119
ticks 40
drag 285 254 70 150
ticks 60
click 355 254
click 355 254
click 355 254
click 355 254
ticks 100
key M
ticks 20
key M
ticks 100
SCRIPT
(cd "$work" && "$OLDPWD/build/tsan/app/wuzzles-headless" --clock 1 --script "$work/script.txt" --audio-out "$work/out.wav")
[ -s "$work/out.wav" ] || { echo "tsan: the session wrote no sound"; exit 1; }
echo "tsan: sound tests and a headless session with sound ran clean"
