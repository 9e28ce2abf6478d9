#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saves the README's comparison of the two logo encodings, on the landscape picture the
# build draws, put into the DELTA sample's boot logo: the same part of the picture (a
# quarter of its width, enlarged twice) as stretched, as the window encodes it (mpeg2enc)
# and as `velmora-cli logo replace --fit` encodes it:
#   docs/fit-picture.png  docs/fit-template.png  docs/fit-fit.png
# and prints each still's size. Builds nothing: run scripts/build.sh first (set
# VELMORA_BUILD_DIR when the build is not in build/). Needs netpbm: apt-get install netpbm.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELMORA_BUILD_DIR:-build}
cli=$build/cli/velmora-cli
picture=$build/samples/stills/landscape.jpg
for tool in jpegtopnm pngtopnm pnmcut pnmscale pnmtopng; do
    command -v "$tool" >/dev/null || { echo "fit-pictures: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The mountains and the wooded hill: the part with the most detail.
crop() { pnmcut 200 170 240 160 | pnmscale 2 | pnmtopng -compression 9; }

mkdir -p docs
jpegtopnm "$picture" 2>/dev/null | crop >docs/fit-picture.png
for encoding in template fit; do
    cp "$build/samples/delta.bin" "$work/$encoding.bin"
    options=()
    [ "$encoding" = fit ] && options=(--fit)
    "$cli" logo replace "$work/$encoding.bin" boot "$picture" "${options[@]}" >/dev/null
    "$cli" logo export "$work/$encoding.bin" boot "$work/$encoding.png"
    pngtopnm "$work/$encoding.png" | crop >"docs/fit-$encoding.png"
    length=$("$cli" chunks "$work/$encoding.bin" | awk '$7 == "bootlogo" { print $3 }')
    echo "$encoding: $((length - 112)) bytes"
done
