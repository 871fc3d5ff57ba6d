#!/usr/bin/env bash
# The build tools when their output cannot be written whole, as on a disk that
# fills up or a file system that fails to sync: each run must fail with one line
# naming its output and the system's reason, and leave nothing under the
# output's name, so that the build cannot take a cut file for a finished one.
# A file system that cannot sync at all is no failure. pack-recording also
# refuses a WAV too large for a stored object.
# Usage: cut-outputs.sh PACK_RECORDING MAKE_ICONS SOURCE_DIR
set -euo pipefail
pack_recording=$1
make_icons=$2
source_dir=$3
icons=$source_dir/data/icons
wav=$source_dir/data/recordings/Vesk5.wav
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
mkdir "$out"

# A WAV file of 8,000,000 bytes of silence: more than a stored object carries.
{ printf 'RIFF\0\0\0\0WAVE'; head -c 8000000 /dev/zero; } >"$work/large.wav"

pack="pack-recording 1 $wav $icons/packaged-file-32.xpm OUT"
ico="make-icons ico $icons/morlaken-32.xpm $icons/morlaken-16.xpm $icons/morlaken-32-mono.xpm OUT"
png="make-icons png $icons/morlaken-32.xpm OUT"
# Each case: what goes wrong (a file size limit in KiB, a failure injected
# into fsync, or nothing), the command, and the one line expected on stderr,
# or nothing when the output must be written. OUT stands for the output file.
cases=(
    "limit 1000|$pack|pack-recording: cannot write OUT: File too large"    # far from the end
    "limit 1845|$pack|pack-recording: cannot write OUT: File too large"    # 4,120 bytes short
    "limit 0|$pack|pack-recording: cannot write OUT: File too large"
    "limit 1|$ico|make-icons: cannot write OUT: File too large"            # 374 bytes short
    "limit 0|$ico|make-icons: cannot write OUT: File too large"
    "limit 0|$png|make-icons: cannot write OUT: File too large"
    "fsync EIO|$pack|pack-recording: cannot write OUT: Input/output error"
    "fsync EIO|$png|make-icons: cannot write OUT: Input/output error"
    "fsync EINVAL|$png|"
    "none|pack-recording 1 $work/large.wav $icons/packaged-file-32.xpm OUT|pack-recording: $work/large.wav holds 8000012 bytes, too many for one stored object: its compound file holds at most 7143936 bytes in all"
)

can_trace=yes
strace -o /dev/null true 2>/dev/null || can_trace=no

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r trouble command expected <<<"$case"
    read -r kind setting <<<"$trouble"
    if [ "$kind" = fsync ] && [ "$can_trace" = no ]; then
        echo "SKIP ($trouble, ${command%% OUT*}): strace cannot trace here"
        continue
    fi
    target=$out/output
    read -ra words <<<"${command//OUT/$target}"
    tool=$pack_recording
    [ "${words[0]}" = make-icons ] && tool=$make_icons
    expected=${expected//OUT/$target}
    label="$trouble: ${words[0]} ${words[1]}"

    # stderr goes through a pipe, which the file size limit does not cover.
    status=0
    stderr=$(
        case $kind in
            limit)
                ulimit -f "$setting"
                trap '' XFSZ # so that the tool sees the write fail instead of being killed
                exec "$tool" "${words[@]:1}" 2>&1 >/dev/null ;;
            fsync)
                # LeakSanitizer cannot work under ptrace.
                export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
                exec strace -f -o /dev/null -e trace=fsync -e inject=fsync:error="$setting" \
                    "$tool" "${words[@]:1}" 2>&1 >/dev/null ;;
            *)
                exec "$tool" "${words[@]:1}" 2>&1 >/dev/null ;;
        esac
    ) || status=$?

    if [ -z "$expected" ]; then
        read -ra reference <<<"${command//OUT/$work/reference}"
        "$tool" "${reference[@]:1}"
        if [ "$status" -ne 0 ] || [ -n "$stderr" ]; then
            echo "FAIL ($label): exit $status, $stderr"
            failures=$((failures + 1))
        elif ! cmp -s "$target" "$work/reference" || [ "$(ls -A "$out")" != output ]; then
            echo "FAIL ($label): the output is not whole, or more than it was left: $(ls -A "$out")"
            failures=$((failures + 1))
        fi
    elif [ "$status" -eq 0 ]; then
        echo "FAIL ($label): exit 0, $(stat -c %s "$target" 2>/dev/null || echo no) bytes written"
        failures=$((failures + 1))
    elif [ "$stderr" != "$expected" ]; then
        echo "FAIL ($label): exit $status, expected '$expected', got: $stderr"
        failures=$((failures + 1))
    elif [ -n "$(ls -A "$out")" ]; then
        echo "FAIL ($label): exit $status, but left $(ls -A "$out")"
        failures=$((failures + 1))
    fi
    rm -rf "${out:?}"/* "$out"/.[!.]*
done
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "every output was written whole or not at all"
