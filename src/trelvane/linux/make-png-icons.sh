#!/bin/sh
# Draws the menu entry's PNG icons from trelvane.svg with rsvg-convert
# (librsvg2-bin), one per size of the hicolor theme, for desktops that show
# no SVG. They are committed; run this again only after changing the drawing.
set -e
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" trelvane.svg -o "hicolor/${size}x${size}/apps/trelvane.png"
done
