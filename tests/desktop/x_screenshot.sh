#!/usr/bin/env bash
# Saves what the X server shows as a PNG, for comparing the desktop
# picture with the headless host's screenshots.
# Usage: x_screenshot.sh OUT.png [WINDOW_ID]  (DISPLAY must be set)
set -eu
out=$1
window=${2:-root}
command -v import >/dev/null || { echo "ImageMagick's import is not installed" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set" >&2; exit 1; }
import -window "$window" -depth 8 "png24:$out"
