#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds Velmora and opens it on a copy of a bundled sample firmware.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
sample=build/demo/delta.bin
mkdir -p build/demo
cp build/samples/delta.bin "$sample"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # Without a screen, show the copy as the command-line tool sees it.
    echo "run: no display for the desktop program; $sample as velmora-cli sees it:"
    cli=build/cli/velmora-cli
    "$cli" check "$sample"
    "$cli" chunks "$sample"
    "$cli" verify "$sample"
    exit 0
fi
echo "run: opening $sample in Velmora"
exec build/app/velmora "$sample"
