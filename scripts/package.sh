#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/velmora_<version>_<arch>.deb. The package has a Release
# build of its own in build-package/ (without the tests), so the everyday build in build/
# is left alone; only the finished package is put into build/. Set VELMORA_PACKAGE_BUILD_DIR
# and VELMORA_BUILD_DIR to use other folders.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${VELMORA_PACKAGE_BUILD_DIR:-build-package}
out=${VELMORA_BUILD_DIR:-build}
# The files in the package carry the time of the last commit, not the time of the build, so
# that the same sources make the same package.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
fi
source scripts/build-flags.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
    "${build_flags[@]}" >/dev/null
cmake --build "$build"

# Packages of an earlier run would be taken for this one's.
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
packages=("$build"/velmora_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || {
    echo "package: cpack made no package" >&2
    exit 1
}
mkdir -p "$out"
package=$out/$(basename "${packages[0]}")
mv -f "${packages[0]}" "$package"
# What Debian's checks find wrong in the package fails the run.
lintian --fail-on error,warning "$package"
echo "package: $package"
