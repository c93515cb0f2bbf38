#!/usr/bin/env bash
# Renders every PNG of the icon from wiretools.svg, the one drawn source:
#   icons/hicolor/NxN/apps/wiretools.png   the desktop's icon theme sizes
#   wiretools.png                          the window's own 32 x 32 icon, in
#                                          16 colours as the window asks
# The PNGs are committed, so that a build needs no SVG renderer; run this
# after every change of the SVG (tests/packaging/check_icons.sh compares).
#
# usage: make_icon.sh [OUT_DIR]   (default: beside this script)
# Needs rsvg-convert (librsvg2-bin) and convert (imagemagick).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
svg=$here/wiretools.svg
sizes=(16 24 32 48 64 128 256)

for size in "${sizes[@]}"; do
  dir=$out/icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --format png "$svg" --output "$dir/wiretools.png"
done
# No dithering: at 32 px it would speckle the copper turns.
convert "$out/icons/hicolor/32x32/apps/wiretools.png" -dither None -colors 16 -strip \
  PNG8:"$out/wiretools.png"
