#!/usr/bin/env bash
# Draws the application icon (a round, friendly wuzzle) with ImageMagick.
# Usage: make_icon.sh OUT.png
set -eu
convert -size 128x128 xc:none \
  -fill '#6fcf8f' -stroke '#2f7f4f' -strokewidth 4 -draw 'ellipse 64,74 52,46 0,360' \
  -fill '#8fe0a8' -stroke none -draw 'ellipse 52,58 18,12 0,360' \
  -fill white -stroke '#2f7f4f' -strokewidth 3 -draw 'circle 46,64 46,80' -draw 'circle 82,64 82,80' \
  -fill '#202830' -stroke none -draw 'circle 49,67 49,75' -draw 'circle 85,67 85,75' \
  -fill white -draw 'circle 52,64 52,66' -draw 'circle 88,64 88,66' \
  -fill none -stroke '#2f7f4f' -strokewidth 4 -draw 'arc 50,80 78,100 20,160' \
  -fill '#f49ab0' -stroke none -draw 'ellipse 32,90 7,4 0,360' -draw 'ellipse 96,90 7,4 0,360' \
  -depth 8 -strip "$1"
