#!/usr/bin/env bash
# Fails when an include crosses the layers the wrong way:
#  - a game folder includes anything but the C++ standard library and the
#    project's own headers (no OS header such as <unistd.h>, <sys/...>,
#    <windows.h>, <pthread.h>, no <SDL.h>, no C header spelled <name.h>);
#  - a game folder includes the host or the composition root (app/);
#  - the stand-in or the host includes a game folder or app/;
#  - the host includes the stand-in above it;
#  - the shared desktop layer includes an OS or SDL header, or a host built
#    for one system only (it is built for Linux, Windows and the browser).
# Usage: check_includes.sh SOURCE_DIR
set -u
root=${1:?source folder}
cd "$root" || exit 2

game_folders=(shell core creatures playfield display sound)
found=0

# Prints the offending lines (file:line: text) and remembers the failure.
report() {
  local rule=$1 lines=$2
  if [[ -n $lines ]]; then
    echo "$rule:"
    echo "$lines" | sed 's/^/  /'
    found=1
  fi
}

sources() { find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null; }

include_lines() {
  local pattern=$1
  shift
  sources "$@" | xargs -0 -r grep -nHE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern"
}

# Standard C++ headers are plain lower-case names: <cstdio>, <vector>.
report "game folders may include only standard C++ headers and the project's own" \
  "$(include_lines '<' "${game_folders[@]}" | grep -vE '#[[:space:]]*include[[:space:]]*<[a-z_0-9]+>')"
report "game folders include no bare header in quotes (the project's own carry their folder)" \
  "$(include_lines '"[^"/]*"' "${game_folders[@]}")"
report "game folders reach the OS only through the stand-in, and never the composition root" \
  "$(include_lines '"(platform/host|app)/' "${game_folders[@]}")"
report "the stand-in and the host include no game folder and no app/" \
  "$(include_lines '"(shell|core|creatures|playfield|display|sound|app)/' platform)"
report "the host includes nothing of the stand-in above it" \
  "$(include_lines '"platform/(win32|gdi|ddraw|dsound|crt)/' platform/host)"
report "the desktop layer includes only standard C++ headers and the portable host" \
  "$(include_lines '<' platform/host/desktop | grep -vE '#[[:space:]]*include[[:space:]]*<[a-z_0-9]+>')"
report "the desktop layer includes no host built for one system" \
  "$(include_lines '"platform/host/(posix|sdl|win32|headless|freetype)/' platform/host/desktop)"

if [[ $found -ne 0 ]]; then
  exit 1
fi
echo "layer boundaries hold"
