#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds what it runs (the two programs and the sample firmware images)
# and opens Velmora on a copy of a bundled sample firmware. It tells one line a step; what
# a step printed is shown only when it fails. ./test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p build
log=build/run.log

# Runs a step with its output kept in the log, shown when the step fails.
step() {
    local what=$1
    shift
    echo "run: $what"
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "run: failed: $what" >&2
        exit 1
    fi
}

step "installing the Debian packages Velmora needs, where missing" scripts/setup.sh
step "building velmora, velmora-cli and the sample firmware images" \
    env VELMORA_BUILD_TARGETS="velmora velmora-cli velmora_samples" scripts/build.sh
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
# Qt asks for the session's runtime folder; where the shell names none (a root shell beside
# an X server, say) the program gets a private one instead of Qt's warning.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -p -m 700 build/runtime
    export XDG_RUNTIME_DIR=$PWD/build/runtime
fi
echo "run: opening $sample in Velmora"
exec build/app/velmora "$sample"
