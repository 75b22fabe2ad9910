#!/usr/bin/env bash
# Folds what the fuzzer grew into the committed corpus, keeping it small: the
# named seeds stay, and of every other input only those that add coverage
# (libFuzzer's -merge=1 over the committed and the grown inputs together).
# The grown folder is emptied afterwards.
#   scripts/fuzz_merge.sh target...
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
export ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

for target in "$@"; do
  committed="$root/fuzz/corpus/$target"
  grown="$root/build/fuzz/corpus/$target"
  merged="$root/build/fuzz/merged/$target"
  previous="$root/build/fuzz/merged/$target.previous"
  rm -rf "$merged" "$previous"
  mkdir -p "$merged" "$previous"
  # Inputs named by their content hash were found by the fuzzer; others are seeds.
  for file in "$committed"/*; do
    if [[ "$(basename "$file")" =~ ^[0-9a-f]{40}$ ]]; then cp "$file" "$previous/"; else cp "$file" "$merged/"; fi
  done
  sources=("$previous")
  [ -d "$grown" ] && sources+=("$grown")
  "build/fuzz/fuzz/$target" -merge=1 -max_len=4096 "$merged" "${sources[@]}" 2>"build/fuzz/$target.merge.log"
  rm -rf "$committed"
  mv "$merged" "$committed"
  # What the fuzzer grew is now in the committed corpus or added nothing:
  # left in place, every later run would read it all again first.
  rm -rf "$grown"
  echo "$target: $(ls "$committed" | wc -l) inputs ($(du -sk "$committed" | cut -f1) kB)"
done
