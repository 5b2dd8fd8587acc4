#!/usr/bin/env bash
# Draws the event-kind icons (data/ereignis/icons): for every kind <Index>.png, 16 x 16, a coloured
# rounded square with the kind's sign, and <Index>_druck.png, 20 x 20, the same sign in black on
# light grey for printing (the print lists take its pixels as its size). Kinds of one family share
# a colour range; every kind has a sign of its own, so the grey print icons differ too. Needs
# imagemagick and the DejaVu fonts. The results are committed; run this again only to change them.
# kd_mkdb puts them into Ereignis.mdb.
set -euo pipefail
cd "$(dirname "$0")/.."
ZIEL=data/ereignis/icons
MAGICK=/usr/bin/convert
FETT=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
ZEICHEN=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
mkdir -p "$ZIEL"
rm -f "$ZIEL"/*.png

# art <Index> <colour> <sign>
art() {
  local index=$1 farbe=$2 zeichen=$3 schrift=$FETT klein gross
  # Letters, digits and ASCII signs in bold; other symbols from the font that has them.
  if LC_ALL=C.UTF-8 grep -q '[^ -~ÄÖÜäöü]' <<<"$zeichen"; then schrift=$ZEICHEN; fi
  case ${#zeichen} in
    1) klein=11; gross=14 ;;
    2) klein=8; gross=10 ;;
    *) klein=6; gross=8 ;;
  esac
  [ "$schrift" = "$ZEICHEN" ] && { klein=$((klein + 2)); gross=$((gross + 2)); }
  # Small punctuation signs need a larger size to read.
  case $zeichen in '*'|'~'|'+') klein=15; gross=18 ;; '⚭'|'⚮') klein=17; gross=22 ;; '~E') klein=9; gross=11 ;; 'o|o') klein=7; gross=9 ;; esac
  "$MAGICK" -size 16x16 xc:none -fill "$farbe" -stroke "$farbe" -draw 'roundrectangle 0,0 15,15 3,3' \
    -stroke none -fill white -font "$schrift" -pointsize "$klein" -gravity center -annotate +0+0 "$zeichen" \
    -strip -define png:exclude-chunk=date,time "PNG32:$ZIEL/$index.png"
  "$MAGICK" -size 20x20 xc:none -fill '#e4e4e4' -stroke '#202020' -draw 'roundrectangle 0,0 19,19 4,4' \
    -stroke none -fill black -font "$schrift" -pointsize "$gross" -gravity center -annotate +0+0 "$zeichen" \
    -colorspace Gray -strip -define png:exclude-chunk=date,time "PNG32:$ZIEL/${index}_druck.png"
}

# General and personal facts: slate.
art 0 '#555753' 'E'
art 35 '#4f6a8a' 'i'
art 37 '#6b5b95' 'Ka'
art 38 '#4f6a8a' 'ID'
art 39 '#00727a' 'N'
art 44 '#4f6a8a' 'SV'
art 36 '#8f5902' '€'
# Birth and adoption: green.
art 1 '#2e8b3e' '*'
art 30 '#5f8f00' 'Ad'
art 41 '#2e8b3e' '#K'
# Baptism: blues.
art 2 '#2060c0' '~'
art 33 '#183a80' '~E'
art 34 '#0a88a8' '≈'
# Church rites: violets.
art 3 '#75507b' 'K'
art 8 '#8e44ad' 'EK'
art 9 '#5c3566' 'F'
art 25 '#3a4fa0' 'BM'
art 26 '#a0408a' 'Bt'
art 31 '#7a5fb0' 'Sg'
art 32 '#4a2a60' 'O'
art 43 '#75507b' '✝'
# Marriage: reds and pinks.
art 4 '#cc0000' 'oo'
art 18 '#9a0050' '⚭'
art 6 '#e0507a' 'o'
art 19 '#d0606a' 'Ag'
art 20 '#b03030' '§'
art 45 '#c04060' '✓'
art 46 '#803040' '§§'
art 42 '#cc0000' '#E'
# Divorce: dark magenta.
art 7 '#6a1040' 'o|o'
art 28 '#9a4070' '⚮'
art 27 '#6a1040' '∅'
# Death and after: black, greys, brown.
art 5 '#1e1e1e' '+'
art 29 '#a04000' '⚱'
art 21 '#555555' '[]'
art 22 '#6f5a40' 'T'
art 23 '#8a6f4a' 'TE'
# Residence and moving: teal.
art 12 '#00806a' '⌂'
art 10 '#007f9f' '→'
art 11 '#00607f' '←'
art 13 '#00727a' 'Eb'
art 14 '#2f7f5f' 'VZ'
# Work, school and service: browns and olive.
art 50 '#8a5a20' '⚒'
art 17 '#a06a20' 'A'
art 16 '#7a4a10' 'S'
art 24 '#9a7a50' 'R'
art 15 '#4e6a06' '★'
# World history: gold and orange.
art 99 '#b07800' '♁'
art 100 '#b06000' 'P'
art 101 '#b03000' '⚔'
art 102 '#a07000' '♛'
art 103 '#807000' '⚗'
art 104 '#706050' '⚙'
art 105 '#008090' '⚓'
art 106 '#a05080' '♫'
art 107 '#806000' '☩'
art 108 '#607000' '⚖'
art 109 '#c02000' '⚡'
