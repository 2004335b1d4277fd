#!/usr/bin/env bash
# Renders the PNG sizes of the program's icon from its SVG. The PNG files are
# committed, so only a changed SVG needs this (ImageMagick's convert).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
  mkdir -p "png/$size"
  convert -background none -density $((96 * size / 128)) org.dazeze.adjust.svg -resize "${size}x${size}" \
    -depth 8 -strip "png/$size/org.dazeze.adjust.png"
done
