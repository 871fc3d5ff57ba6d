#!/usr/bin/env bash
# Compares an image with its reference pixel by pixel, both as ImageMagick
# reads them, and shows the pixels that differ. Fully transparent pixels are
# alike whatever colour they carry.
# Usage: same-pixels.sh IMAGE REFERENCE
set -euo pipefail

pixels() {
    convert "$1" -alpha set -depth 8 txt:- | awk '
        NR == 1 { split($5, size, ","); print "size", size[1] "x" size[2]; next }
        { print $1, substr($3, 8, 2) == "00" ? "transparent" : $3 }'
}

if ! diff <(pixels "$2") <(pixels "$1") >&2; then
    echo "$1 differs from $2 (< reference, > image)" >&2
    exit 1
fi
