// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry points of the decoder library "mpeg2lib.dll" and the records it exchanges with
// the program. The program never links against the library: it loads the file from the
// scratch directory and looks each entry point up by this exact name.

#include <stdint.h>

#ifdef MPEG2LIB_BUILD
#define MPEG2LIB_ENTRY __attribute__((visibility("default")))
#else
#define MPEG2LIB_ENTRY
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Asks for up to `count` bytes from byte `position` of the stream, written into `buffer`;
// answers how many it delivered (fewer at the end of the stream, 0 past it). `user` is the
// value given to OpenMPEG2Stream, passed back unchanged.
typedef uint32_t (*Mpeg2ReadCallback)(int64_t position, void* buffer, uint32_t count,
                                      uint32_t user);

// 24 bytes, little-endian, no padding.
typedef struct VideoFrameInfo {
    int32_t Width;       // picture width in pixels
    int32_t Height;      // picture height in lines
    double FrameRate;    // frames per second; 0 when the sequence header names none
    double AspectRatio;  // 1.0, 4/3, 16/9 or 2.21 by the header's aspect code, else 0
} VideoFrameInfo;

// 24 bytes, little-endian, no padding.
typedef struct VideoInfo {
    int64_t StreamSize;      // the size given to OpenMPEG2Stream
    int64_t BytesRead;       // how far the decoder has read into the stream
    uint32_t FramesDecoded;  // frames delivered since the stream's start
    int32_t CurrentTime;     // 90 kHz time stamp of the decoding position
} VideoInfo;

// 12 bytes, little-endian, no padding.
typedef struct SequenceHeaderInfo {
    int32_t Width;          // picture width as the header states it
    int32_t Height;         // picture height as the header states it
    int32_t FrameRateCode;  // the header's four-bit frame rate code
} SequenceHeaderInfo;

// The widest and tallest picture OpenMPEG2Stream takes up, in pixels.
#define MPEG2LIB_LARGEST_PICTURE_SIDE 2048

// Reading from files and discs is not offered; these fail (return 0) and change nothing.
MPEG2LIB_ENTRY int OpenMPEG2File(const char* path, int64_t start, int64_t length);
MPEG2LIB_ENTRY int OpenMPEG2Disk(uint8_t drive, int64_t start, int64_t length);

// Replaces any open stream by one read through `read`. `buffered` is -1 or 0 and changes
// nothing here: the library always reads in chunks of its own. Non-zero when the stream
// holds an MPEG-1/2 video sequence the library can decode, of pictures at most
// MPEG2LIB_LARGEST_PICTURE_SIDE pixels wide and high; 0 otherwise.
MPEG2LIB_ENTRY int OpenMPEG2Stream(Mpeg2ReadCallback read, int buffered, int64_t size,
                                   uint32_t user);

// Ends the open stream and frees its memory; later frame fetches deliver nothing.
MPEG2LIB_ENTRY void CloseMPEG2File(void);

// Fill the record; all zeros when no stream is open.
MPEG2LIB_ENTRY void GetMPEG2FrameInfo(VideoFrameInfo* info);
MPEG2LIB_ENTRY void GetMPEG2FileInfo(VideoInfo* info);

// Fills the record with the sequence header the last OpenMPEG2Stream took the stream's
// picture from, also when it refused the stream for that picture's size, so that the
// program can tell why it refused or cannot show a stream; all zeros when that open found
// no sequence header the decoder could take up, and after CloseMPEG2File.
MPEG2LIB_ENTRY void GetMPEG2SequenceHeader(SequenceHeaderInfo* header);

// The pixel formats of the pictures GetMPEG2Frame delivers, as SetMPEG2PixelFormat takes
// them.
enum Mpeg2PixelFormat {
    // Height rows of Width x 3 bytes (blue, green, red), the bottom line first: the pixel
    // rows of a 24-bit bottom-up bitmap without row padding.
    kMPEG2PixelFormatBgr24BottomUp = 1,
};

// The next picture in the pixel format set last, or null when there is none. The buffer
// belongs to the library and stays valid until the next call into it. Every pixel is
// defined: where a damaged or cut stream leaves part of a picture undecoded, that part is
// black (all bytes zero). A picture of which not a single row of macroblocks could be
// decoded is skipped, so a still of which nothing decodes gives no frame.
MPEG2LIB_ENTRY const uint8_t* GetMPEG2Frame(void);

// How many lines of the picture GetMPEG2Frame delivered last were decoded from the stream,
// counted in whole rows of macroblocks: its Height for a whole picture, fewer where a
// damaged or cut stream left rows black; 0 when no picture was delivered since the open.
// Lets a program tell a whole picture from one that merely has the right size.
MPEG2LIB_ENTRY int32_t GetMPEG2FrameLines(void);

// Not offered: changes nothing.
MPEG2LIB_ENTRY void SkipMPEG2Frames(int count);

// Position 0 makes the next frame the stream's first picture again. Other positions are
// not offered and change nothing.
MPEG2LIB_ENTRY void MPEG2Seek(int64_t position);

// kMPEG2PixelFormatBgr24BottomUp is the library's only format and its default; frames are
// not delivered while any other format is set.
MPEG2LIB_ENTRY void SetMPEG2PixelFormat(int format);

// Not offered: changes nothing; WriteDataToFile writes nothing and returns 0.
MPEG2LIB_ENTRY void SetRGBScaleFlag(int flag);
MPEG2LIB_ENTRY int64_t WriteDataToFile(const char* path, int64_t count);

#ifdef __cplusplus
}
#endif
