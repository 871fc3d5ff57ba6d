#!/usr/bin/env bash
# Installs the build into a scratch prefix and has the desktop's own validators
# check the desktop entry and the AppStream metainfo that land there; the theme
# icons must be PNG images of their sizes with the pixels of their drawings.
set -euo pipefail
build_dir=$1
source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/Vesk2"
desktop_entry=$prefix/share/applications/de.sedrinum.Morlaken.desktop
icon_name=$(sed -n 's/^Icon=//p' "$desktop_entry")
for size in 16 32; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon_name.png
    file -b "$png" | grep -q "^PNG image data, $size x $size,"
    bash "$source_dir/tests/common/same-pixels.sh" "$png" "$source_dir/data/icons/morlaken-$size.xpm"
done
if find "$prefix/share/icons" -name '*.xpm' | grep .; then
    echo "XPM files installed into the icon theme" >&2
    exit 1
fi
desktop-file-validate "$desktop_entry"
appstreamcli validate --no-net "$prefix/share/metainfo/de.sedrinum.Morlaken.metainfo.xml"
grep -q '<release version="1.00"' "$prefix/share/metainfo/de.sedrinum.Morlaken.metainfo.xml"
echo "installed files are valid"
