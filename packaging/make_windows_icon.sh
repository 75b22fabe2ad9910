#!/usr/bin/env bash
# Makes the Windows icon (several sizes in one .ico) from the drawn PNG icon.
# Usage: make_windows_icon.sh wuzzles.png OUT.ico
set -eu
convert "$1" -define icon:auto-resize=128,64,48,32,16 "$2"
