#!/usr/bin/env bash
# The About tab's picture (src/mainwindow/logo.jpg, 283 x 106): the icon's
# three linked nodes on its blue gradient, the name and what it calculates,
# drawn by ImageMagick in Liberation Sans. Run from the repository's root.
set -euo pipefail
out=${1:-src/mainwindow/logo.jpg}
convert -size 283x106 gradient:'#0b3d6e-#1f8fbf' \
  -fill none -stroke '#7fd3f7' -strokewidth 2.5 \
  -draw 'line 60,30 20,80' -draw 'line 60,30 100,75' -draw 'line 20,80 100,75' \
  -stroke none -fill white \
  -draw 'circle 60,30 66.5,30' -draw 'circle 20,80 26.5,80' -draw 'circle 100,75 106.5,75' \
  -font Liberation-Sans-Bold -pointsize 34 -draw "text 118,62 'Ventrolis'" \
  -font Liberation-Sans -pointsize 12.3 -fill 'rgb(218,244,255)' -draw "text 120,84 'Sous-réseaux IPv4 et IPv6'" \
  -strip -quality 92 "$out"
