// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decoder library file as the program carries it: the names it exports and the size it
// is padded to. This file is the one place both are written down. The program includes it,
// and the build reads it as well (mpeg2lib/CMakeLists.txt): the library is linked to export
// exactly these names and padded to this size. The build takes the size from the #define
// line below and each name from a line of its own in the form ENTRY_POINT(Name).

// Bytes of the carried library: the linked library followed by zero bytes.
#define MPEG2LIB_CARRIED_SIZE 89088

// Every entry point, in the order the program looks them up:
// MPEG2LIB_ENTRY_POINTS(F) expands to F(Name) for each of them.
// clang-format off
#define MPEG2LIB_ENTRY_POINTS(ENTRY_POINT) \
    ENTRY_POINT(OpenMPEG2File)             \
    ENTRY_POINT(OpenMPEG2Disk)             \
    ENTRY_POINT(OpenMPEG2Stream)           \
    ENTRY_POINT(GetMPEG2FrameInfo)         \
    ENTRY_POINT(GetMPEG2FileInfo)          \
    ENTRY_POINT(CloseMPEG2File)            \
    ENTRY_POINT(GetMPEG2Frame)             \
    ENTRY_POINT(MPEG2Seek)                 \
    ENTRY_POINT(SkipMPEG2Frames)           \
    ENTRY_POINT(SetMPEG2PixelFormat)       \
    ENTRY_POINT(SetRGBScaleFlag)           \
    ENTRY_POINT(WriteDataToFile)           \
    ENTRY_POINT(GetMPEG2FrameLines)        \
    ENTRY_POINT(GetMPEG2SequenceHeader)
// clang-format on
