#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Turns one 720 x 576 JPEG picture into a one-frame MPEG-2 still, as the logo insertion does.
jpeg2yuv -Ip -L0 -n1 -v0 -f25 -j "$1" | mpeg2enc -f3 -n p -b 1000 -a 1 -v 0 -o "$2"
