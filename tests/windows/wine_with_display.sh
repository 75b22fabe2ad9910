#!/bin/bash
# wine_with_display.sh PREFIX PROGRAM: a Windows test program that makes
# real windows, under Wine on a private X server (1024x768).
set -u
prefix=$(realpath "$1") program=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
source "$here/wine_lib.sh"
trap wine_cleanup EXIT
require_tools wine
[ -f "$program" ] || fail "no Windows test program at $program"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wait_for_last_wine_session
start_xvfb 1024x768x24
timeout 240 wine "$program"
