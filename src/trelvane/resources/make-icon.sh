#!/bin/sh
# Makes trelvane.ico with ImageMagick from the drawing the Linux menu entry
# shows (../linux/trelvane.svg, drawn at each size by
# ../linux/make-png-icons.sh), so that the program looks the same on both
# systems: 16, 24 and 32 px for lists and title bars, 48 px for Explorer's
# icon views, 256 px (kept as PNG inside the icon) for its large ones.
# The icon is committed; run this again only after changing the drawing.
set -e
cd "$(dirname "$0")"
pages=
for size in 16 24 32 48 256; do
  pages="$pages ../linux/hicolor/${size}x${size}/apps/trelvane.png"
done
# shellcheck disable=SC2086 # one argument per size
convert $pages trelvane.ico
