#!/usr/bin/env bash
# Saves docs/screenshot.png: Velmora's main window with a copy of a sample firmware open,
# drawn on a virtual X server. Builds nothing: run scripts/build.sh first (set
# VELMORA_BUILD_DIR when the build is not in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELMORA_BUILD_DIR:-build}
shot=$PWD/docs/screenshot.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/samples/delta.bin" "$work/delta.bin"
mkdir -m 700 "$work/runtime"
mkdir -p docs

# A private runtime and configuration directory keep this run apart from a Velmora the
# user may have open. The test log answers the about box; the screenshot switch saves the
# window once it is up and closes it.
VELMORA_TEST_LOG="$work/dialogs.log" VELMORA_SCREENSHOT="$shot" \
    VELMORA_SCRATCH_DIR="$work/scratch" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$build/app/velmora" "$work/delta.bin"

if grep '^error: ' "$work/dialogs.log" >&2; then
    echo "screenshot: Velmora reported the errors above" >&2
    exit 1
fi
echo "screenshot: $shot"
