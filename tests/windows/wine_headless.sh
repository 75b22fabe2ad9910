#!/bin/sh
# wine_headless.sh PREFIX EXE [ARGS...]: the Windows build of
# wuzzles-headless under Wine, in the Wine prefix PREFIX.
prefix=$1
exe=$2
shift 2
WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" exec wine "$exe" "$@"
