#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# FitNeedsLibavcodecOnly.sh PROGRAM FIRMWARE PICTURE: velmora-cli starts without libavcodec
# (the loader does not bring it in) and loads it only for logo replace --fit; where it is
# missing, --fit says so and writes nothing, and the replacement without --fit still works.
# The missing library is played by a copy of the program that asks for a soname nobody has.
set -euo pipefail
program=$1
firmware=$2
picture=$3

fail() {
    echo "fit: $*" >&2
    exit 1
}

! ldd "$program" | grep -q libavcodec || fail "$program links libavcodec at start"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELMORA_SCRATCH_DIR=$work/scratch
# The originals of the changed copy are kept in the test's own data home.
export XDG_DATA_HOME=$work/data
# The same program, asking for libavcodec.so.00 (the soname's digits zeroed, its length kept).
perl -pe 's/(libavcodec\.so\.)(\d+)/$1 . ("0" x length($2))/ge' "$program" >"$work/velmora-cli"
chmod +x "$work/velmora-cli"
soname=$(grep -aom1 'libavcodec\.so\.0*' "$work/velmora-cli") || fail "no soname to zero"

cp "$firmware" "$work/firmware.bin"
status=0
"$work/velmora-cli" logo replace "$work/firmware.bin" boot "$picture" --fit \
    >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "--fit without libavcodec exited $status"
expected="velmora-cli: Cannot load $soname, which encodes the still: $soname: cannot open shared object file: No such file or directory"
[ "$(cat "$work/err")" = "$expected" ] || fail "told: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "printed: $(cat "$work/out")"
cmp -s "$firmware" "$work/firmware.bin" || fail "the firmware file was changed"

"$work/velmora-cli" logo replace "$work/firmware.bin" boot "$picture" >/dev/null ||
    fail "the replacement without --fit failed without libavcodec"
! cmp -s "$firmware" "$work/firmware.bin" || fail "the replacement without --fit wrote nothing"
