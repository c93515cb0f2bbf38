#!/usr/bin/env bash
# Draws the 32 x 32, 16-colour brand mark wiretools.png: three lines of
# lettering, blue, red and blue, on white. Run once; the PNG is committed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
font=/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf

convert -size 32x32 xc:white -font "$font" -gravity north \
  -fill '#0000c0' -pointsize 11 -annotate +0-1 'Grelk' \
  -fill '#d00000' -pointsize 10 -annotate +0+10 'Vorlani' \
  -fill '#0000c0' -pointsize 10 -annotate +0+20 'wire' \
  -colors 16 -type Palette -define png:bit-depth=4 -strip PNG8:"$here/wiretools.png"
