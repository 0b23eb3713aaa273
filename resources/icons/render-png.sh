#!/bin/sh
# Renders the program icon's PNG sizes from plimetra.svg with ImageMagick, and the same pictures as
# XPM for the program to compile in. The PNGs and XPMs are committed;
# run this again after changing the drawing. Drawn without anti-aliasing at each size, so the small
# pictures keep the drawing's few flat colours (well under 16) and crisp edges.
set -eu
cd "$(dirname "$0")"
for size in 32 48; do
    /usr/bin/convert +antialias -background none -density $((96 * size / 32)) plimetra.svg \
        -strip "PNG32:plimetra-$size.png"
done
for size in 32 48; do
    /usr/bin/convert "plimetra-$size.png" "plimetra-$size.xpm"
    sed -i "s/^static const char \*plimetra_$size\[\] = {/static const char* const plimetra_${size}_xpm[] = {/" \
        "plimetra-$size.xpm"
done
