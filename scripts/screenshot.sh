#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saves the README's pictures, drawn on a virtual X server with a copy of a sample firmware:
#   docs/screenshot.png  the main window with the firmware open
#   docs/logo-view.png   the logo view showing the sample's boot logo (Logo pressed: Ctrl+L)
# Builds nothing: run scripts/build.sh first (set VELMORA_BUILD_DIR when the build is not in
# build/); the pictures are taken with the test build velmora-under-test, whose switches
# answer the about box and save the main window. The logo view is driven like a user would,
# so xdotool and ImageMagick's import are needed: apt-get install xdotool imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELMORA_BUILD_DIR:-build}
mkdir -p docs
for tool in xvfb-run Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
    if [ -n "${velmora:-}" ]; then
        kill "$velmora" 2>/dev/null || true
        wait "$velmora" 2>/dev/null || true
    fi
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$build/samples/delta.bin" "$work/delta.bin"
mkdir -m 700 "$work/runtime"

# A private runtime and configuration directory keep these runs apart from a Velmora the
# user may have open. The test log answers the about box.
run_velmora() {
    VELMORA_TEST_LOG="$work/dialogs.log" VELMORA_SCRATCH_DIR="$work/scratch" \
        XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" "$@"
}

# The main window: the screenshot switch saves it once it is up and closes it.
VELMORA_SCREENSHOT=$PWD/docs/screenshot.png run_velmora \
    xvfb-run -a -s "-screen 0 1024x768x24" "$build/app/velmora-under-test" "$work/delta.bin"

# The logo view: Ctrl+L pressed in the running window, then the window's picture taken.
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
server=$!
export DISPLAY=$display
sleep 1
run_velmora "$build/app/velmora-under-test" "$work/delta.bin" &
velmora=$!
# The main window, its title "delta.bin — Velmora" once the file is open.
window=
for _ in $(seq 50); do
    window=$(xdotool search --name ' Velmora$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "screenshot: the main window did not appear" >&2; exit 1; }
xdotool windowfocus "$window"
xdotool key --window "$window" ctrl+l
sleep 1.5
import -window "$window" docs/logo-view.png

if grep '^error: ' "$work/dialogs.log" >&2; then
    echo "screenshot: Velmora reported the errors above" >&2
    exit 1
fi
echo "screenshot: docs/screenshot.png docs/logo-view.png"
