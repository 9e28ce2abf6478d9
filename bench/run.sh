#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in an optimised build of their own and prints every figure of the
# project, each beside its anchor or goal.
set -euo pipefail
cd "$(dirname "$0")/.."
# ffmpeg runs the best ffmpeg commands --fit is measured against.
scripts/setup.sh ffmpeg
# Built as the package is, with Debian's hardening flags.
source scripts/build-flags.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
    "${build_flags[@]}" >/dev/null
cmake --build build-bench --target velmora-bench velmora-decoder-bench \
    velmora-logo-replace-bench velmora-verify-bench velmora-dense-chain-bench \
    velmora-chunk-table-bench >/dev/null
build-bench/bench/velmora-bench
build-bench/bench/velmora-decoder-bench
build-bench/bench/velmora-logo-replace-bench
build-bench/bench/velmora-verify-bench
build-bench/bench/velmora-dense-chain-bench
build-bench/bench/velmora-chunk-table-bench
