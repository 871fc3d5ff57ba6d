#!/usr/bin/env bash
# Has readers that we did not write look at the program file's icon: icoutils
# and ImageMagick must find its three images with their sizes, depths and the
# pixels of the XPM images. The resource script that names it must compile
# with llvm-rc and link into a program file from which wrestool takes back the
# same icon, together with the version data.
# Usage: check-program-icon.sh ICON_FILE SOURCE_DIR
set -euo pipefail
icon=$(realpath "$1")
source_dir=$2
same_pixels=$source_dir/tests/common/same-pixels.sh
export PATH=/usr/lib/llvm-14/bin:$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The images in the order of the file: size, bits per pixel, palette size, drawing.
images=(
    "32 4 16 morlaken-32.xpm"
    "16 4 16 morlaken-16.xpm"
    "32 1 2 morlaken-32-mono.xpm"
)

check_icon() {
    local file=$1 index=0 size bits colours xpm
    local listed=() identified=()
    for row in "${images[@]}"; do
        read -r size bits colours xpm <<<"$row"
        index=$((index + 1))
        listed+=("--icon --index=$index --width=$size --height=$size --bit-depth=$bits --palette-size=$colours")
        identified+=("${size}x$size $bits-bit")
        # The directory entry, from which Windows chooses the image to show:
        # width, height, palette size, reserved, planes and bits per pixel.
        diff <(echo "$size $size $colours 0 1 0 $bits 0") \
            <(od -An -tu1 -j $((6 + 16 * (index - 1))) -N 8 "$file" | xargs)
        icotool -x --index=$index -o "$work/extracted.png" "$file"
        bash "$same_pixels" "$work/extracted.png" "$source_dir/data/icons/$xpm"
        bash "$same_pixels" "$file[$((index - 1))]" "$source_dir/data/icons/$xpm"
    done
    diff <(printf '%s\n' "${listed[@]}") <(icotool -l "$file")
    diff <(printf '%s\n' "${identified[@]}") <(identify -format '%wx%h %z-bit\n' "$file")
}

check_icon "$icon"

# llvm-rc and lld-link take a word beginning with "/" for an option where they
# can (a script under /code or /lib is read as the options /c or /l): "--" ends
# llvm-rc's options, and the files made here are named relative to the folder.
cd "$work"
llvm-rc /I /usr/share/mingw-w64/include /I "$(dirname "$icon")" /FO program.res \
    -- "$source_dir/src/app/version.rc"
lld-link /dll /noentry /machine:x86 /out:program.dll program.res

# Three icon images, the one icon group under the name Windows looks for, and
# the version data, all in German (Germany).
diff - <(wrestool -l "$work/program.dll" | sed 's/ \[.*//') <<'EOF_RESOURCES'
--type=3 --name=1 --language=1031
--type=3 --name=2 --language=1031
--type=3 --name=3 --language=1031
--type=14 --name='IDI_ICON1' --language=1031
--type=16 --name=1 --language=1031
EOF_RESOURCES

wrestool -x --type=group_icon --name=IDI_ICON1 -o "$work/back.ico" "$work/program.dll"
check_icon "$work/back.ico"

diff - <(wrestool -x --raw --type=version "$work/program.dll" | strings -el) <<'EOF_VERSION'
VS_VERSION_INFO
StringFileInfo
040704b0
CompanyName
sedrinum
FileVersion
1.00
InternalName
Vesk2
OriginalFilename
Vesk2.exe
ProductName
Morlaken
ProductVersion
1.00
VarFileInfo
Translation
EOF_VERSION

echo "the program file's icon reads as three images and compiles into the program file"
