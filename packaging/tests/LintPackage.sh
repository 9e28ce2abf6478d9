#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# LintPackage.sh BUILD_DIR WORK_DIR: packs the build in BUILD_DIR into a Debian package with
# CPack, as scripts/package.sh does, in WORK_DIR. Fails when lintian finds an error or a
# warning in it, when its Depends names a package twice or misses one the programs need
# at run time, when it does not recommend the libavcodec velmora-cli loads, when a program carries its own C++ runtime, or when the packed velmora-cli
# does not start.
set -euo pipefail
build=$1
work=$2

fail() {
    echo "package: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
packages=("$work"/velmora_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no package"
package=${packages[0]}

lintian --fail-on error,warning "$package"

depends=$(dpkg-deb -f "$package" Depends)
names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort)
twice=$(echo "$names" | uniq -d)
[ -z "$twice" ] || fail "Depends names $twice more than once: $depends"
# mjpegtools runs the logo replacement's encoders; libmpeg2-4 is linked only by the decoder
# library the programs carry; libstdc++6 by both programs.
for needed in mjpegtools libmpeg2-4 libstdc++6; do
    echo "$names" | grep -qx "$needed" || fail "Depends misses $needed: $depends"
done

dpkg-deb -x "$package" "$work/root"
"$work/root/usr/bin/velmora-cli" --version >/dev/null || fail "the packed velmora-cli does not start"
# logo replace --fit loads libavcodec by its soname: the package recommends the library
# package of that very soname.
soname=$(grep -aom1 'libavcodec\.so\.[0-9]*' "$work/root/usr/bin/velmora-cli") ||
    fail "velmora-cli names no libavcodec to load"
recommends=$(dpkg-deb -f "$package" Recommends)
echo "$recommends" | grep -qw "libavcodec${soname##*.so.}" ||
    fail "Recommends lacks libavcodec${soname##*.so.} for $soname: $recommends"
# Each program links the system's shared C++ runtime rather than carrying a copy of its own.
for program in "$work"/root/usr/bin/*; do
    readelf -d "$program" | grep -q 'NEEDED.*\[libstdc++\.so\.' ||
        fail "$(basename "$program") does not link the shared libstdc++"
done
# The changelog's newest entry is the packed version.
zcat "$work/root/usr/share/doc/velmora/changelog.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
packed=$(dpkg-deb -f "$package" Version)
[ "$logged" = "$packed" ] || fail "the changelog's newest entry is $logged, the package $packed"
