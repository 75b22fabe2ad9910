#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when
# any is missing, and any further packages named as arguments. With
# --windows first, also the cross compiler for the Windows build, makensis
# for its installer and Wine to test it (without their recommended packages,
# which Wine has many of). With --web (after --windows, if both), also
# Emscripten, Chromium and the JavaScript parser Emscripten's optimiser
# needs, for the web page and its browser test. Run as root (or with sudo
# available).
set -euo pipefail

windows_packages=()
if [ "${1:-}" = "--windows" ]; then
  shift
  windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 nsis)
fi
web_packages=()
if [ "${1:-}" = "--web" ]; then
  shift
  web_packages=(emscripten chromium node-acorn)
  command -v npm >/dev/null || web_packages+=(npm)
fi

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth xfonts-base xdotool imagemagick sox x11-utils zenity
  dpkg-dev lintian desktop-file-utils appstream devscripts shared-mime-info xdg-utils libfile-mimeinfo-perl
  "${web_packages[@]}"
  "$@"
)

missing_of() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_windows < <(missing_of "${windows_packages[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_windows[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
if [ ${#missing_windows[@]} -gt 0 ]; then
  echo "Installing for the Windows build: ${missing_windows[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing_windows[@]}"
fi
