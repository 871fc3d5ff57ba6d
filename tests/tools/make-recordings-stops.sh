#!/usr/bin/env bash
# tools/make-recordings when one phrase cannot be spoken: the tool must stop
# with a non-zero status and leave the committed recordings as they were; when
# every phrase is spoken, it replaces all three, each with its size kept. It
# runs on a copy of the project's files, with a stand-in for espeak-ng that
# gives each phrase a short tone and fails on the phrase holding a given word.
# Usage: make-recordings-stops.sh DICTATION_TEXTS SOURCE_DIR
set -euo pipefail
dictation_texts=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

root=$work/project
mkdir -p "$root/tools" "$root/data" "$work/build/tools" "$work/bin"
cp "$source_dir"/tools/{make-recordings,dictation-phrases.awk,write-wav.py} "$root/tools/"
touch "$work/build/CMakeCache.txt"
ln -s "$dictation_texts" "$work/build/tools/dictation-texts"
# The texts tool is built already; the build step has nothing to do.
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
cat >"$work/bin/espeak-ng" <<'SCRIPT'
#!/bin/sh
for phrase; do :; done
while [ $# -gt 1 ]; do
    [ "$1" = -w ] && out=$2
    shift
done
case $phrase in *"$FAIL_ON"*) echo "espeak-ng: cannot speak" >&2; exit 1 ;; esac
exec sox -n -r 22050 -b 16 "$out" synth 0.4 sine 440
SCRIPT
chmod +x "$work/bin/cmake" "$work/bin/espeak-ng"

# Each case: the word of the phrase that cannot be spoken (none: every phrase
# is spoken), and where it stands.
cases=("Lyon|a phrase of dictation 1" "sofa|a phrase of dictation 3" "|no phrase")

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r word where <<<"$case"
    rm -rf "$root/data/recordings"
    cp -r "$source_dir/data/recordings" "$root/data/recordings"
    status=0
    FAIL_ON=${word:-no such word} PATH=$work/bin:$PATH "$root/tools/make-recordings" "$work/build" \
        >"$work/stdout" 2>"$work/stderr" || status=$?
    if [ -z "$word" ]; then
        if [ "$status" -ne 0 ]; then
            echo "FAIL ($where): exit $status: $(cat "$work/stderr")"
            failures=$((failures + 1))
        fi
        for file in Vesk5.wav Vesk6.wav Vesk7.wav; do
            if cmp -s "$source_dir/data/recordings/$file" "$root/data/recordings/$file" \
                || [ "$(stat -c %s "$source_dir/data/recordings/$file")" != \
                     "$(stat -c %s "$root/data/recordings/$file")" ]; then
                echo "FAIL ($where): $file was not made anew with its size"
                failures=$((failures + 1))
            fi
        done
        if [ "$(ls -A "$root/data/recordings" | tr '\n' ' ')" != "Vesk5.wav Vesk6.wav Vesk7.wav " ]; then
            echo "FAIL ($where): the folder holds $(ls -A "$root/data/recordings")"
            failures=$((failures + 1))
        fi
        continue
    fi
    if [ "$status" -eq 0 ]; then
        echo "FAIL ($where): exit 0 although espeak-ng failed"
        failures=$((failures + 1))
    elif ! grep -qx "espeak-ng: cannot speak" "$work/stderr"; then
        echo "FAIL ($where): exit $status, but not for espeak-ng: $(cat "$work/stderr")"
        failures=$((failures + 1))
    fi
    if ! diff -r "$source_dir/data/recordings" "$root/data/recordings" >/dev/null; then
        echo "FAIL ($where): the recordings were changed: $(ls -lA "$root/data/recordings")"
        failures=$((failures + 1))
    fi
done
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "make-recordings stopped at every failing phrase and left the recordings alone"
