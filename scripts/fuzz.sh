#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzing harnesses with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (set VELMORA_FUZZ_BUILD_DIR to build elsewhere)
# and runs each for SECONDS (default 60), one process at a time:
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]     HARNESS: firmware, resources, decoder, workbench,
#                                               writer, changes
#
# Each harness first runs once over every input that once broke the engine
# (fuzz/regressions/<harness>/), then fuzzes from its seeds (made from the sample images) and
# the inputs it found interesting in earlier runs (<build>/fuzz/corpus/<harness>/). The
# regression inputs are not fuzzed from: some stand for whole 2 MiB images and would slow
# every mutation of them down. A crash, hang, leak or broken promise is written to
# <build>/fuzz/findings/<harness>/ and makes the script exit with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(firmware resources decoder workbench writer changes)
build=${VELMORA_FUZZ_BUILD_DIR:-build-fuzz}

# The longest input each harness takes. Firmware: a raw input reaches the bootloader's 64 KiB
# and the main code's header (what Sw reads apart from the image), a sparse one any place of
# a 2 MiB image in a few hundred bytes (fuzz/FirmwareInput.h). Decoder: the largest logo
# window the logo view cuts out (the radio background's 58,000 bytes). Resources: the names
# and the front of the image; the image's length is a number in the input. Workbench: its
# knobs, then a firmware input. Writer: its faults and two contents of a few kilobytes.
# Changes: four knob bytes, then a firmware input.
max_len() {
    case $1 in
        firmware) echo 65665 ;;
        decoder) echo 58000 ;;
        resources) echo 1024 ;;
        workbench) echo 65675 ;;
        writer) echo 4096 ;;
        changes) echo 65669 ;;
        *) echo "fuzz: no harness named $1 (firmware, resources, decoder, workbench, writer," \
            "changes)" >&2
            exit 2 ;;
    esac
}
for harness in "${harnesses[@]}"; do max_len "$harness" >/dev/null; done

command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (Debian package clang)" >&2; exit 2; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target velmora_fuzzers

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt}

found=0
for harness in "${harnesses[@]}"; do
    dir=$build/fuzz
    corpus=$dir/corpus/$harness
    findings=$dir/findings/$harness
    log=$dir/logs/$harness.log
    mkdir -p "$corpus" "$findings" "$dir/logs"
    options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/")
    before=$(find "$findings" -type f | wc -l)
    status=0
    regressions=()
    [ -d "fuzz/regressions/$harness" ] && mapfile -t regressions < <(find "fuzz/regressions/$harness" -type f | sort)
    if [ ${#regressions[@]} -gt 0 ]; then
        "$dir/fuzz-$harness" "${options[@]}" "${regressions[@]}" >"$log" 2>&1 || status=$?
    fi
    if [ "$status" -eq 0 ]; then
        "$dir/fuzz-$harness" "${options[@]}" -max_len="$(max_len "$harness")" \
            -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$dir/seeds/$harness" \
            >>"$log" 2>&1 || status=$?
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    after=$(find "$findings" -type f | wc -l)
    if [ "$status" -ne 0 ] || [ "$after" -gt "$before" ]; then
        found=1
        echo "fuzz-$harness: ${runs:-?} runs, FOUND something (exit status $status):"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|artifact_prefix|Test unit written)' \
            "$log" | head -n 8 | sed 's/^/    /'
        echo "    log: $log"
    else
        echo "fuzz-$harness: ${runs:-?} runs in ${seconds} s, nothing found"
    fi
done
exit "$found"
