#!/bin/bash
# wine_with_display.sh PREFIX PROGRAM: a Windows test program that makes
# real windows, under Wine on a private X server (1024x768).
set -u
prefix=$(realpath "$1") program=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../desktop/xvfb_lib.sh"
trap cleanup EXIT
require_tools wine
[ -f "$program" ] || fail "no Windows test program at $program"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver --wait
start_xvfb 1024x768x24
timeout 240 wine "$program"
