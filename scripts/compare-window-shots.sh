#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares two folders of window pictures (saved by window_tests with VELMORA_STATE_SHOTS set,
# one build's against another's): prints for each picture how many pixels differ, or that it
# is missing on one side or has another size. Exits 0 when every picture is on both sides and
# the same to the pixel, 1 when any differs or is missing, 2 when the folders cannot be read
# or hold no pictures.
#   scripts/compare-window-shots.sh BEFORE_DIR AFTER_DIR
# Needs ImageMagick's compare.
set -uo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
    echo "usage: compare-window-shots.sh BEFORE_DIR AFTER_DIR" >&2
    exit 2
fi
if ! command -v compare >/dev/null; then
    echo "compare-window-shots: ImageMagick's compare is missing" >&2
    exit 2
fi
before=$1
after=$2

differ=0
compared=0
while IFS= read -r name; do
    compared=$((compared + 1))
    if [ ! -f "$before/$name" ]; then
        echo "$name: missing in $before"
        differ=1
        continue
    fi
    if [ ! -f "$after/$name" ]; then
        echo "$name: missing in $after"
        differ=1
        continue
    fi
    size_before=$(identify -format '%wx%h' "$before/$name" 2>/dev/null)
    size_after=$(identify -format '%wx%h' "$after/$name" 2>/dev/null)
    if [ -z "$size_before" ] || [ -z "$size_after" ]; then
        echo "$name: not a readable picture"
        differ=1
        continue
    fi
    if [ "$size_before" != "$size_after" ]; then
        echo "$name: size $size_before before, $size_after after"
        differ=1
        continue
    fi
    # compare prints the number of differing pixels on its error output.
    pixels=$(compare -metric AE "$before/$name" "$after/$name" null: 2>&1)
    echo "$name: $pixels pixels differ"
    [ "$pixels" = 0 ] || differ=1
done < <(find "$before" "$after" -maxdepth 1 -type f -name '*.png' -printf '%f\n' | sort -u)
if [ "$compared" -eq 0 ]; then
    echo "compare-window-shots: no pictures in $before or $after" >&2
    exit 2
fi
exit "$differ"
