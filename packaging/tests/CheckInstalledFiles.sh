#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the files the package ships, as installed into a staging folder:
#   CheckInstalledFiles.sh stage BUILD_DIR STAGE   installs the build into STAGE/usr
#   CheckInstalledFiles.sh desktop STAGE           the desktop entry
#   CheckInstalledFiles.sh metainfo STAGE          the AppStream metadata
#   CheckInstalledFiles.sh manuals STAGE           the manual pages
#   CheckInstalledFiles.sh icons STAGE             the icons of the icon theme
set -euo pipefail
check=$1
stage=${*: -1}
share=$stage/usr/share

fail() {
    echo "$check: $*" >&2
    exit 1
}

# The one file the pattern matches; fails on none or several.
only_file() {
    local matches=("$@")
    [ ${#matches[@]} -eq 1 ] && [ -f "${matches[0]}" ] || fail "expected one file, found: ${matches[*]}"
    echo "${matches[0]}"
}

# The value of KEY in the desktop entry's main group.
desktop_value() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$2"
}

case $check in
stage)
    rm -rf "$stage"
    DESTDIR=$stage cmake --install "$2" --prefix /usr >/dev/null
    ;;
desktop)
    entry=$(only_file "$share"/applications/*.desktop)
    desktop-file-validate "$entry"
    program=$(desktop_value Exec "$entry" | cut -d' ' -f1)
    [ -x "$stage/usr/bin/$program" ] || fail "Exec names $program, which is not installed"
    icon=$(desktop_value Icon "$entry")
    [ -f "$share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48-pixel icon named $icon"
    for type in $(desktop_value MimeType "$entry" | tr ';' ' '); do
        grep -q "<mime-type type=\"$type\">" "$share"/mime/packages/*.xml ||
            fail "MimeType $type is defined by no installed MIME package"
    done
    ;;
metainfo)
    metainfo=$(only_file "$share"/metainfo/*.metainfo.xml)
    appstreamcli validate --no-net --strict "$metainfo"
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
    [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$metainfo is not named after $id"
    [ -f "$share/applications/$id.desktop" ] || fail "no desktop entry $id.desktop"
    ;;
manuals)
    for program in "$stage"/usr/bin/*; do
        page=$share/man/man1/$(basename "$program").1.gz
        [ -f "$page" ] || fail "no manual page for $(basename "$program")"
        gzip -t "$page"
        # What man finds wrong in the page (unknown macros, lines it cannot set) on stderr.
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
    # Each command of velmora-cli has its subsection, headed by its synopsis as --help shows
    # it, and no other command has one.
    documented=$(zcat "$share/man/man1/velmora-cli.1.gz" | sed -n 's/^\.SS //p' |
        sed 's/\\f[BIRP]//g; s/\\-/-/g; s/^"//; s/"$//' | sort)
    offered=$("$stage/usr/bin/velmora-cli" --help | sed -n 's/^  \([a-z].*\)/\1/p' | sort)
    [ "$documented" = "$offered" ] ||
        fail "velmora-cli.1 documents other commands than --help offers:
$(diff <(echo "$documented") <(echo "$offered"))"
    ;;
icons)
    sizes=0
    for icon in "$share"/icons/hicolor/*/apps/*.png; do
        folder=$(basename "$(dirname "$(dirname "$icon")")")
        # A PNG file: its signature, then the header chunk with width and height.
        read -r -a header <<<"$(od -An -tu1 -N24 "$icon" | tr '\n' ' ')"
        [ "${header[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || fail "$icon is no PNG file"
        width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
        height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
        [ "${width}x${height}" = "$folder" ] || fail "$icon is ${width}x${height}"
        sizes=$((sizes + 1))
    done
    [ $sizes -ge 2 ] || fail "only $sizes icon sizes installed"
    ;;
*)
    fail "unknown check"
    ;;
esac
