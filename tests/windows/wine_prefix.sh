#!/bin/sh
# wine_prefix.sh PREFIX EXE: makes the Wine prefix the sessions share, once
# per build, and checks that the Windows build is there.
set -e
prefix=$1
exe=$2
if [ ! -f "$exe" ]; then
  echo "no Windows build at $exe: build the windows preset first (scripts/test.sh does)" >&2
  exit 1
fi
[ -f "$prefix/system.reg" ] && exit 0
mkdir -p "$prefix"
WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
WINEPREFIX=$prefix wineserver --wait
