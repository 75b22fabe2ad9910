#!/usr/bin/env bash
# The layer test must catch what it is for: on a copy of the tree, each
# planted include below must make it fail, naming the planted file, and the
# documented exceptions must not.
# Usage: check_includes_selftest.sh SOURCE_DIR
set -u
root=$(realpath "${1:?source folder}")
checker="$root/tests/layers/check_includes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree"
tar -C "$root" -cf - shell core creatures playfield display sound platform app | tar -C "$work/tree" -xf -

failures=0
# expectation file line: "fails" or "holds", the file and the line planted.
while IFS='|' read -r expect file line; do
  [[ -z $expect || $expect == \#* ]] && continue
  planted="$work/tree/$file"
  existed=0
  [[ -f $planted ]] && { existed=1; cp "$planted" "$work/saved"; }
  echo "$line" >>"$planted"
  output=$(bash "$checker" "$work/tree" 2>&1)
  status=$?
  if [[ $existed -eq 1 ]]; then mv "$work/saved" "$planted"; else rm "$planted"; fi
  if [[ $expect == fails ]]; then
    if [[ $status -eq 0 || $output != *"$file:"* ]]; then
      echo "FAIL: planting '$line' in $file was not caught: $output"
      failures=1
    fi
  elif [[ $status -ne 0 ]]; then
    echo "FAIL: planting '$line' in $file was refused: $output"
    failures=1
  fi
done <<'CASES'
# An OS header in the stand-in, outside its file services.
fails|platform/ddraw/planted.cpp|#include <unistd.h>
fails|platform/crt/number_scanner.cpp|#include <sys/mman.h>
fails|platform/win32/window.cpp|#include <fcntl.h>
fails|platform/dsound/planted.h|#include <SDL.h>
# The documented exceptions, and the compiler's intrinsics.
holds|platform/win32/files.cpp|#include <sys/stat.h>
holds|platform/win32/memory_status_posix.cpp|#include <sys/sysinfo.h>
holds|platform/win32/folder_lock_posix.cpp|#include <sys/file.h>
holds|platform/ddraw/planted.cpp|#include <immintrin.h>
# A game folder including one above it.
fails|core/planted.cpp|#include "playfield/arcade_mode.h"
fails|creatures/planted.cpp|#include "shell/game_mode.h"
fails|shell/planted.cpp|#include "creatures/creature.h"
fails|display/planted.cpp|#include "core/object_list.h"
fails|sound/planted.cpp|#include "display/display.h"
# What the order allows.
holds|playfield/planted.cpp|#include "shell/game_mode.h"
holds|creatures/planted.cpp|#include "core/object_list.h"
holds|core/planted.cpp|#include "sound/sound.h"
CASES

# The tree as it is holds.
bash "$checker" "$work/tree" >/dev/null || { echo "FAIL: the unplanted tree does not hold"; failures=1; }
[[ $failures -eq 0 ]] && echo "the layer test catches every planted include"
exit $failures
