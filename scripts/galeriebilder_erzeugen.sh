#!/usr/bin/env bash
# Makes the page backgrounds of the galleries (data/program/bmp/Galerie, beside buch.gif) and the
# group graphics of the charts' boxes (data/program/bmp/baum): plain drawn papers and frames. Needs
# imagemagick. The results are committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
MAGICK=/usr/bin/convert
GALERIE=data/program/bmp/Galerie
BAUM=data/program/bmp/baum
mkdir -p "$GALERIE" "$BAUM"
PNG="-strip -define png:exclude-chunk=date,time"

# Page backgrounds, 640 by 480.
"$MAGICK" -size 640x480 -seed 7 plasma:'#f4e9cc'-'#e2cfa0' -blur 0x2 -fill none -stroke '#b89a68' -strokewidth 6 \
  -draw "rectangle 12,12 627,467" -strip -quality 85 "$GALERIE/Pergament.jpg"
"$MAGICK" -size 640x480 xc:'#ece6da' \( -size 640x480 -seed 3 xc: +noise Random -colorspace gray -motion-blur 0x6+0 \
  -motion-blur 0x6+90 -level 40%,60% \) -compose softlight -composite -fill none -stroke '#9a9080' -strokewidth 2 \
  -draw "rectangle 20,20 619,459" -strip -quality 85 "$GALERIE/Leinen.jpg"
"$MAGICK" -size 640x480 gradient:'#2f3b2f'-'#1c241c' -fill '#f7f3ea' -stroke '#c8b98a' -strokewidth 3 \
  -draw "roundrectangle 28,28 611,451 14,14" $PNG "PNG24:$GALERIE/Album.png"

# Group graphics of person, picture and text boxes, 280 by 140.
"$MAGICK" -size 280x140 gradient:'#fff6d8'-'#f0d890' -fill none -stroke '#a8841c' -strokewidth 8 \
  -draw "roundrectangle 4,4 275,135 16,16" -stroke '#e8c860' -strokewidth 2 -draw "roundrectangle 12,12 267,127 10,10" \
  $PNG "PNG24:$BAUM/Rahmen_gold.png"
"$MAGICK" -size 280x140 gradient:'#f3ead8'-'#dccbaa' -fill none -stroke '#6b4a2a' -strokewidth 10 \
  -draw "rectangle 5,5 274,134" -stroke '#94704a' -strokewidth 2 -draw "rectangle 14,14 265,125" \
  $PNG "PNG24:$BAUM/Rahmen_Holz.png"
"$MAGICK" -size 280x140 gradient:'#eef6ff'-'#c8dcf2' -fill none -stroke '#3465a4' -strokewidth 4 \
  -draw "roundrectangle 3,3 276,136 30,30" $PNG "PNG24:$BAUM/Rahmen_blau.png"
"$MAGICK" -size 280x140 gradient:'#f6fbef'-'#d6e8c0' -fill '#4e9a06' -stroke '#3a7304' -strokewidth 1 \
  -draw "ellipse 24,24 14,8 30,210" -draw "ellipse 256,24 14,8 -30,150" -draw "ellipse 24,116 14,8 -30,150" \
  -draw "ellipse 256,116 14,8 30,210" -fill none -stroke '#4e9a06' -strokewidth 3 -draw "rectangle 6,6 273,133" \
  $PNG "PNG24:$BAUM/Eichenlaub.png"
