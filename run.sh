#!/usr/bin/env bash
# Sets everything up, builds Velmora and runs it on a copy of a bundled sample firmware.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
sample=build/demo/delta.bin
mkdir -p build/demo
cp build/samples/delta.bin "$sample"
cli=build/cli/velmora-cli
echo "== $sample"
"$cli" check "$sample"
"$cli" chunks "$sample"
"$cli" verify "$sample"
echo "CRC of the whole file: $("$cli" crc "$sample")"
