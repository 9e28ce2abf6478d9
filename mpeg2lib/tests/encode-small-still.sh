#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns one PPM picture of any even size into a one-frame MPEG-2 still with the encoder
# settings of the logo stills.
ppmtoy4m -F 25:1 -S 420mpeg2 "$1" | mpeg2enc -f3 -n p -b 1000 -a 1 -v 0 -o "$2"
