#!/usr/bin/env bash
# Makes the pictures of the program folder (data/program/bmp): the start logo, the help logo of
# the satellites, the icons of the outlook bar, the toolbar, the menu and the add-in window. The icons are taken
# from the Adwaita icon theme (Debian package adwaita-icon-theme, CC-BY-SA 3.0 or LGPL 3, see
# data/program/bmp/LIZENZ.txt); the monochrome ones are coloured. Needs imagemagick. The results are
# committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
ZIEL=data/program/bmp/prog
THEMA=/usr/share/icons/Adwaita
MAGICK=/usr/bin/convert
mkdir -p "$ZIEL"

# png <theme file> <target> [colour]: the theme's picture as a 32-bit PNG without time stamps,
# coloured all over when a colour is given (a monochrome icon).
png() {
  local faerben=()
  if [ -n "${3:-}" ]; then
    faerben=(-alpha on -fill "$3" -colorize 100%)
  fi
  "$MAGICK" "$THEMA/$1" ${faerben[@]+"${faerben[@]}"} -strip -define png:exclude-chunk=date,time "PNG32:$2"
}
# icon <target> <size> <theme file below <size>x<size>/> [colour of a monochrome icon]
icon() {
  png "${2}x${2}/$3" "$ZIEL/$1" "${4:-}"
}
# ico <target.ico> <theme file below 32x32/> [colour]: an icon file for the add-in window.
ico() {
  local tmp
  tmp=$(mktemp --suffix=.png)
  png "32x32/$2" "$tmp" "${3:-}"
  "$MAGICK" "$tmp" "$ZIEL/$1"
  rm -f "$tmp"
}

# Outlook bar, by window key.
icon Datenblattform.png 32 status/avatar-default-symbolic.symbolic.png '#204a87'
icon Datenblattschnellform.png 32 actions/contact-new-symbolic.symbolic.png '#3465a4'
icon Familienform.png 32 legacy/system-users-symbolic.symbolic.png '#75507b'
icon Ereignisseform.png 32 mimetypes/x-office-calendar.png
icon Namenform.png 32 legacy/user-info-symbolic.symbolic.png '#8f5902'
icon Orteform.png 32 actions/find-location-symbolic.symbolic.png '#cc0000'
icon Pruefungform.png 32 actions/error-correct-symbolic.symbolic.png '#4e9a06'
icon Jahrestage.png 32 status/alarm-symbolic.symbolic.png '#ce5c00'
icon Dokumentenform.png 32 mimetypes/x-office-document.png
icon Adressenform.png 32 mimetypes/x-office-address-book.png
icon Notizenform.png 32 mimetypes/text-x-generic.png
icon Stichwortform.png 32 places/user-bookmarks.png
icon Baeumeform.png 32 categories/emoji-nature-symbolic.symbolic.png '#4e9a06'
icon AGalerienform.png 32 mimetypes/x-office-presentation.png
icon Bilderform.png 32 mimetypes/image-x-generic.png
icon DB_Internet.png 32 places/network-server.png
icon DB_Internet_suchen.png 32 places/folder-saved-search.png
icon Anschreibenform.png 32 actions/mail-send-symbolic.symbolic.png '#204a87'
icon Listenform.png 32 mimetypes/x-office-spreadsheet.png
icon Statistikform.png 32 categories/applications-science-symbolic.symbolic.png '#5c3566'
icon Internetform.png 32 legacy/web-browser-symbolic.symbolic.png '#3465a4'
icon Toolsform.png 32 categories/applications-engineering-symbolic.symbolic.png '#555753'
icon Exchangeform.png 32 mimetypes/package-x-generic.png
icon Hilfe.png 32 legacy/help-browser-symbolic.symbolic.png '#3465a4'
icon Tipform.png 32 legacy/help-faq-symbolic.symbolic.png '#c4a000'
icon Filmeform.png 32 mimetypes/video-x-generic.png
icon Bibliothekform.png 32 places/folder-documents.png
icon Handbuch.png 32 legacy/accessories-dictionary-symbolic.symbolic.png '#8f5902'
icon Infoform.png 32 status/dialog-information-symbolic.symbolic.png '#3465a4'

# Toolbar, by button key ("Jahrestage" shares the outlook bar's picture).
icon Fensterrueck.png 24 actions/go-previous-symbolic.symbolic.png '#204a87'
icon Fenstervor.png 24 actions/go-next-symbolic.symbolic.png '#204a87'
icon neu.png 24 actions/document-new-symbolic.symbolic.png '#2e3436'
icon save.png 24 actions/document-save-symbolic.symbolic.png '#2e3436'
icon suchen.png 24 actions/edit-find-symbolic.symbolic.png '#2e3436'
icon loeschen.png 24 actions/edit-delete-symbolic.symbolic.png '#a40000'
icon Datenbank.png 24 devices/drive-harddisk.png
icon Datenbank_ja.png 24 devices/drive-harddisk-system-symbolic.symbolic.png '#4e9a06'
icon drucken.png 24 devices/printer.png
icon Online.png 24 places/network-workgroup.png
icon Online_suche.png 24 actions/system-search-symbolic.symbolic.png '#3465a4'

# Chart window's tool bars (Stammbaum_<button key>).
icon Stammbaum_edit.png 24 actions/document-edit-symbolic.symbolic.png '#204a87'
icon Stammbaum_Zwischenablage.png 24 actions/edit-copy-symbolic.symbolic.png '#2e3436'
icon Stammbaum_lupe.png 24 actions/zoom-fit-best-symbolic.symbolic.png '#2e3436'
icon Stammbaum_lupeminus.png 24 actions/zoom-out-symbolic.symbolic.png '#2e3436'
icon Stammbaum_lupeplus.png 24 actions/zoom-in-symbolic.symbolic.png '#2e3436'
icon Stammbaum_overview.png 24 actions/view-dual-symbolic.symbolic.png '#3465a4'
icon Stammbaum_oeffnen.png 24 actions/document-open-symbolic.symbolic.png '#c4a000'
icon Stammbaum_expand.png 24 actions/view-reveal-symbolic.symbolic.png '#4e9a06'
icon Stammbaum_speichern.png 24 actions/document-save-as-symbolic.symbolic.png '#2e3436'
icon Stammbaum_suchen.png 24 actions/edit-find-symbolic.symbolic.png '#204a87'
icon Stammbaum_undo.png 24 actions/edit-undo-symbolic.symbolic.png '#2e3436'
icon Stammbaum_redo.png 24 actions/edit-redo-symbolic.symbolic.png '#2e3436'
icon Stammbaum_stift.png 24 actions/edit-select-symbolic.symbolic.png '#2e3436'
icon Stammbaum_tafel.png 24 actions/contact-new-symbolic.symbolic.png '#204a87'
icon Stammbaum_bild.png 24 actions/insert-image-symbolic.symbolic.png '#75507b'
icon Stammbaum_text.png 24 actions/insert-text-symbolic.symbolic.png '#8f5902'
icon Stammbaum_Fehlercheck.png 24 status/dialog-warning-symbolic.symbolic.png '#ce5c00'
icon Stammbaum_Docgroesse.png 24 actions/view-fullscreen-symbolic.symbolic.png '#2e3436'
icon Stammbaum_raster.png 24 actions/view-app-grid-symbolic.symbolic.png '#555753'
icon Stammbaum_pagemarker.png 24 actions/document-page-setup-symbolic.symbolic.png '#555753'
icon Stammbaum_prop.png 24 actions/document-properties-symbolic.symbolic.png '#2e3436'

# Add-in window, by kind of file.
ico disk.ico mimetypes/application-x-executable.png
ico hlp.ico legacy/help-contents-symbolic.symbolic.png '#3465a4'
ico chm.ico mimetypes/text-html.png
ico pdf.ico mimetypes/text-x-preview.png
ico filme.ico mimetypes/video-x-generic.png

# Start logo (splash and about box) and the satellites' help logo: a small family tree with the name.
logo() {
  local ziel=$1 breite=$2 hoehe=$3 schrift=$4
  local b=$breite h=$hoehe
  "$MAGICK" -size "${b}x${h}" gradient:'#f4ecd8-#d9c7a0' \
    -stroke '#5a3e1b' -strokewidth $((h / 60 + 1)) -fill none \
    -draw "line $((b / 5)),$((h * 30 / 100)) $((b / 5)),$((h * 70 / 100))" \
    -draw "line $((b / 10)),$((h * 70 / 100)) $((b * 3 / 10)),$((h * 70 / 100))" \
    -draw "line $((b / 10)),$((h * 70 / 100)) $((b / 10)),$((h * 82 / 100))" \
    -draw "line $((b * 3 / 10)),$((h * 70 / 100)) $((b * 3 / 10)),$((h * 82 / 100))" \
    -draw "line $((b / 5)),$((h * 30 / 100)) $((b / 5)),$((h * 18 / 100))" \
    -stroke '#5a3e1b' -fill '#6b8e23' \
    -draw "circle $((b / 5)),$((h * 18 / 100)) $((b / 5 + h / 11)),$((h * 18 / 100))" \
    -fill '#3465a4' -draw "circle $((b / 10)),$((h * 82 / 100)) $((b / 10 + h / 14)),$((h * 82 / 100))" \
    -fill '#a40000' -draw "circle $((b * 3 / 10)),$((h * 82 / 100)) $((b * 3 / 10 + h / 14)),$((h * 82 / 100))" \
    -fill '#c4a000' -draw "circle $((b / 5)),$((h * 48 / 100)) $((b / 5 + h / 14)),$((h * 48 / 100))" \
    -stroke none -fill '#3b2a14' -font Liberation-Serif-Bold -pointsize "$schrift" \
    -gravity West -annotate +$((b * 2 / 5))+0 'Kindrel' \
    -strip -quality 90 "$ZIEL/$ziel"
}
logo startlogo.jpg 480 316 72
logo hilfelogo.jpg 120 40 16

# Background of the main window (stretched to the window): a soft gradient.
"$MAGICK" -size 800x600 gradient:'#f7f2e6-#e3d6b8' -strip -quality 85 "$ZIEL/hintergrund.jpg"
# Introduction window: its background and the pictures of its five film links.
"$MAGICK" -size 640x400 gradient:'#f4ecd8-#cdb88a' -stroke none -fill '#3b2a14' -font Liberation-Serif-Bold \
  -pointsize 56 -gravity North -annotate +0+24 'Kindrel' -strip -quality 85 "$ZIEL/einfuehrung.jpg"
for n in 1 2 3 4 5; do
  "$MAGICK" -size 200x100 gradient:'#3465a4-#204a87' "$THEMA/32x32/mimetypes/video-x-generic.png" \
    -gravity West -geometry +12+0 -composite -fill white -font Liberation-Sans-Bold -pointsize 40 \
    -gravity East -annotate +20+0 "$n" -strip -quality 85 "$ZIEL/film$n.jpg"
done

# Placeholder of a missing picture (charts and galleries) and the default gallery background.
"$MAGICK" "$THEMA/48x48/status/image-missing.png" -strip "$ZIEL/bildfehlt.gif"
mkdir -p data/program/bmp/Galerie
"$MAGICK" -size 640x480 gradient:'#fbf6ea-#efe3c6' -fill none -stroke '#c9b48a' -strokewidth 6 \
  -draw 'rectangle 12,12 627,467' -stroke '#d8c7a0' -strokewidth 2 -draw 'line 320,20 320,460' \
  -strip data/program/bmp/Galerie/buch.gif

# Menu icons (bmp/menu/<key>.png), 16 pixels, by the keys of the menu tree.
MENU=data/program/bmp/menu
mkdir -p "$MENU"
menu() {
  png "16x16/$2" "$MENU/$1.png" "${3:-#2e3436}"
}
menu save actions/document-save-symbolic.symbolic.png '#204a87'
menu open actions/document-open-symbolic.symbolic.png '#8f5902'
menu print actions/document-print-symbolic.symbolic.png
menu find actions/edit-find-symbolic.symbolic.png
menu fernglas actions/edit-find-symbolic.symbolic.png '#204a87'
menu exit actions/application-exit-symbolic.symbolic.png '#a40000'
menu copy actions/edit-copy-symbolic.symbolic.png
menu cut actions/edit-cut-symbolic.symbolic.png
menu paste actions/edit-paste-symbolic.symbolic.png
menu uebertragen actions/edit-paste-symbolic.symbolic.png '#4e9a06'
menu delete actions/edit-delete-symbolic.symbolic.png '#a40000'
menu loeschen actions/edit-delete-symbolic.symbolic.png '#a40000'
menu help apps/help-contents-symbolic.symbolic.png '#3465a4'
menu info actions/help-about-symbolic.symbolic.png '#3465a4'
menu Neu actions/document-new-symbolic.symbolic.png '#4e9a06'
menu mark emblems/emblem-default-symbolic.symbolic.png '#4e9a06'
menu filme mimetypes/video-x-generic-symbolic.symbolic.png '#5c3566'
menu Handbuch mimetypes/x-office-document-symbolic.symbolic.png '#204a87'
menu edit actions/document-edit-symbolic.symbolic.png
menu prop actions/document-properties-symbolic.symbolic.png
menu ausrichtung actions/format-justify-center-symbolic.symbolic.png
menu vordergrund actions/go-top-symbolic.symbolic.png
menu hintergrund actions/go-bottom-symbolic.symbolic.png

# Tip pictures by topic (data/tips/bilder/<topic>.png, both languages' topic names), 96x96.
TIPPS=data/tips/bilder
mkdir -p "$TIPPS"
tipp() {
  local quelle="96x96/$1" farbe=$2
  shift 2
  for thema in "$@"; do
    png "$quelle" "$TIPPS/$thema.png" "$farbe"
  done
}
tipp status/dialog-information-symbolic.symbolic.png '#3465a4' Allgemein General
tipp emblems/emblem-synchronizing-symbolic.symbolic.png '#4e9a06' Austausch Exchange
tipp mimetypes/image-x-generic-symbolic.symbolic.png '#75507b' Bilder Pictures
tipp status/mail-unread-symbolic.symbolic.png '#c4a000' Briefe Letters
tipp devices/drive-harddisk-symbolic.symbolic.png '#555753' Datensicherung Backup
tipp devices/printer-symbolic.symbolic.png '#204a87' Drucken Printing
tipp mimetypes/x-office-calendar-symbolic.symbolic.png '#ce5c00' Ereignisse Events
tipp actions/mark-location-symbolic.symbolic.png '#a40000' Orte Places
tipp status/avatar-default-symbolic.symbolic.png '#204a87' Personen Persons
tipp emblems/emblem-ok-symbolic.symbolic.png '#4e9a06' Prüfen Checks
tipp legacy/accessories-dictionary-symbolic.symbolic.png '#8f5902' Quellen Sources
tipp legacy/system-users-symbolic.symbolic.png '#5c3566' Stammbaum Charts
