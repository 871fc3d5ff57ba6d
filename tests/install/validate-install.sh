#!/usr/bin/env bash
# Installs the build into a scratch prefix and has the desktop's own validators
# check the desktop entry and the AppStream metainfo that land there.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/Vesk2"
test -f "$prefix/share/icons/hicolor/32x32/apps/de.sedrinum.Morlaken.xpm"
test -f "$prefix/share/icons/hicolor/16x16/apps/de.sedrinum.Morlaken.xpm"
desktop-file-validate "$prefix/share/applications/de.sedrinum.Morlaken.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/de.sedrinum.Morlaken.metainfo.xml"
grep -q '<release version="1.00"' "$prefix/share/metainfo/de.sedrinum.Morlaken.metainfo.xml"
echo "installed files are valid"
