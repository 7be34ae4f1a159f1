#!/bin/sh
# Draws trelvane.ico with ImageMagick: two overlapping pages, "O" for the OEM
# text behind and "A" for the ANSI text in front.
# The icon is committed; run this again only to change the drawing.
set -e
cd "$(dirname "$0")"
draw() {
  convert -size 64x64 xc:none -stroke '#404040' -strokewidth 2 \
    -fill '#d8e4f0' -draw 'polygon 4,3 30,3 38,11 38,46 4,46' \
    -fill '#fffbe0' -draw 'polygon 24,17 50,17 59,26 59,61 24,61' \
    -stroke none -fill '#1f4e8c' -font DejaVu-Sans-Bold -pointsize 22 -draw "text 9,34 'O'" \
    -fill '#a0301e' -draw "text 32,50 'A'" \
    -resize "$1x$1" "page$1.png"
}
for size in 16 32 48; do draw $size; done
convert page16.png page32.png page48.png trelvane.ico
rm page16.png page32.png page48.png
