#!/bin/sh
# Draws wizard.bmp with ImageMagick: the picture at the side of the
# installer's finish page (164 x 314, the size that page is laid out for),
# the program's icon on a tile, on a band of its blue, in place of the installer
# toolkit's own picture. NSIS takes only an uncompressed 24-bit BMP.
# The picture is committed; run this again only after changing the drawing.
set -e
cd "$(dirname "$0")"
icon=../src/trelvane/linux/hicolor/128x128/apps/trelvane.png
convert -size 164x314 gradient:'#2a6fc9-#133f7a' \
  -fill '#f7f9fc' -draw 'roundrectangle 10,40 153,183 16,16' \
  "$icon" -geometry +18+48 -composite \
  -alpha off -type TrueColor BMP3:wizard.bmp
