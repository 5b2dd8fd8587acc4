#!/usr/bin/env bash
# Makes the pictures of the sample database (data/program/Bilder): simple drawn scenes in sepia,
# linked to events of Beispiel.KD through data/beispiel/Bilder.tsv. Needs imagemagick. The results
# are committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
ZIEL=data/program/Bilder
MAGICK=/usr/bin/convert
SCHRIFT=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
mkdir -p "$ZIEL"

# bild <target> <caption> <draw commands...>: a 480x360 sepia picture with a caption strip.
bild() {
  local ziel=$1 titel=$2
  shift 2
  "$MAGICK" -size 480x360 gradient:'#f3e6c8'-'#c9a878' -stroke '#4a3520' -strokewidth 3 -fill none \
    "$@" -sepia-tone 85% -fill '#3b2a18' -stroke none -font "$SCHRIFT" -pointsize 20 -gravity south \
    -annotate +0+12 "$titel" -bordercolor '#fbf6ea' -border 12 -bordercolor '#8a6a44' -border 2 \
    -strip -quality 82 "$ZIEL/$ziel"
}

# A farmhouse with a barn and a tree.
bild hof_lohra.jpg "Hof in Lohra" \
  -draw "line 0,280 480,280" \
  -draw "polygon 90,280 90,170 170,110 250,170 250,280" -draw "rectangle 150,220 190,280" \
  -draw "rectangle 110,190 140,215" -draw "rectangle 200,190 230,215" \
  -draw "polygon 270,280 270,190 335,150 400,190 400,280" -draw "rectangle 310,220 360,280" \
  -fill '#6b5335' -draw "circle 448,190 448,165" -draw "line 448,215 448,280"

# A steamship on the sea.
bild auswanderung.jpg "Auswanderung nach New York 1849" \
  -draw "line 0,270 480,270" -draw "bezier 0,300 60,290 120,310 180,300" \
  -draw "bezier 200,305 260,295 320,315 380,305" \
  -draw "polygon 80,230 400,230 370,270 110,270" -draw "rectangle 150,195 330,230" \
  -draw "rectangle 190,140 215,195" -draw "rectangle 265,140 290,195" \
  -draw "line 120,230 120,120" -draw "line 360,230 360,120" \
  -fill '#7a6448' -draw "circle 202,120 214,110" -draw "circle 278,115 292,102"

# A church with its tower.
bild trauung_stuttgart.jpg "Trauung in Stuttgart 1900" \
  -draw "line 0,285 480,285" \
  -draw "polygon 200,285 200,130 240,60 280,130 280,285" -draw "line 240,60 240,35" -draw "line 228,45 252,45" \
  -draw "polygon 280,285 280,170 340,130 420,130 420,285"  \
  -draw "arc 220,220 260,285 180,360" -draw "line 220,252 220,285" -draw "line 260,252 260,285" \
  -draw "circle 240,160 240,145" -draw "rectangle 310,200 330,240" -draw "rectangle 370,200 390,240"

# Walter Ammerbach at twenty: a head and shoulders in an oval frame (his gallery).
bild walter_1922.jpg "Walter Ammerbach 1922" \
  -draw "ellipse 240,170 130,150 0,360" -fill '#8a6a44' -draw "ellipse 240,130 48,60 0,360" \
  -draw "polygon 150,300 170,230 210,205 270,205 310,230 330,300" -fill none -draw "polyline 225,205 240,250 255,205"

# The school house in Stuttgart (his gallery).
bild schulhaus_stuttgart.jpg "Schulhaus in Stuttgart" \
  -draw "line 0,285 480,285" -draw "polygon 70,285 70,140 240,80 410,140 410,285" \
  -draw "rectangle 215,210 265,285" -draw "circle 240,130 240,112" \
  -draw "rectangle 100,165 140,200" -draw "rectangle 160,165 200,200" -draw "rectangle 280,165 320,200" \
  -draw "rectangle 340,165 380,200" -draw "rectangle 100,225 140,260" -draw "rectangle 340,225 380,260"
