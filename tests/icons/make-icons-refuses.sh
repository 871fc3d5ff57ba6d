#!/usr/bin/env bash
# make-icons stops the build with a message, and writes no icon file, when an
# image does not fit its place in the icon: a colour that the image's palette
# lacks, or the wrong size.
# Usage: make-icons-refuses.sh MAKE_ICONS SOURCE_DIR
set -euo pipefail
make_icons=$1
icons=$2/data/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An XPM image of SIZE x SIZE pixels, all in COLOUR.
xpm() {
    local size=$1 colour=$2 row
    row=$(printf "%${size}s" "" | tr ' ' 'x')
    echo '/* XPM */'
    echo 'static const char *image[] = {'
    echo "\"$size $size 1 1\","
    echo "\"x c $colour\","
    for ((y = 1; y < size; y++)); do echo "\"$row\","; done
    echo "\"$row\"};"
}

xpm 32 '#C0C0C1' >"$work/off-palette-32.xpm"
xpm 32 '#808080' >"$work/grey-32.xpm"
xpm 16 '#000000' >"$work/black-16.xpm"

# The three images in the order make-icons takes them, and the message expected.
cases=(
    "off-palette-32.xpm morlaken-16.xpm morlaken-32-mono.xpm|the colour #c0c0c1 at 0,31 is not one of the 16 the image may have"
    "morlaken-32.xpm morlaken-16.xpm grey-32.xpm|the colour #808080 at 0,31 is not one of the 2 the image may have"
    "morlaken-32.xpm morlaken-32.xpm morlaken-32-mono.xpm|measures 32 x 32, not 16 x 16"
    "black-16.xpm morlaken-16.xpm morlaken-32-mono.xpm|measures 16 x 16, not 32 x 32"
)

failures=0
for case in "${cases[@]}"; do
    names=${case%%|*}
    expected=${case#*|}
    paths=()
    for name in $names; do
        if [ -f "$work/$name" ]; then paths+=("$work/$name"); else paths+=("$icons/$name"); fi
    done
    rm -f "$work/out.ico"
    if "$make_icons" ico "${paths[@]}" "$work/out.ico" 2>"$work/stderr"; then
        echo "FAIL ($names): make-icons succeeded"
        failures=$((failures + 1))
    elif ! grep -qF -- "$expected" "$work/stderr"; then
        echo "FAIL ($names): expected '$expected', got: $(cat "$work/stderr")"
        failures=$((failures + 1))
    elif [ -e "$work/out.ico" ]; then
        echo "FAIL ($names): an icon file was written"
        failures=$((failures + 1))
    fi
done
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "make-icons refused every unfit image"
