#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Velmora needs to build, test, run and package, when they are
# missing; and the packages named as arguments (bench/run.sh asks for ffmpeg).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev
    zlib1g-dev
    libjpeg62-turbo-dev
    libpng-dev
    libgif-dev
    mjpegtools
    libmpeg2-4-dev
    libavcodec-dev libavutil-dev
    qt6-base-dev libxcb1-dev
    fonts-dejavu-core
    xvfb xauth
    desktop-file-utils appstream man-db
    dpkg-dev file lintian
    libcli11-dev nlohmann-json3-dev
    time
    locales
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
