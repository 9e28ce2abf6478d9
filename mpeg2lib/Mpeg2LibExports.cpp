// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of the decoder library over one process-wide open stream.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

#include "mpeg2lib/Mpeg2LibApi.h"
#include "mpeg2lib/Mpeg2LibFile.h"
#include "mpeg2lib/StreamDecoder.h"

// The build exports exactly the names Mpeg2LibFile.h lists: each must be an entry point
// declared above.
#define VELMORA_DECLARED_ENTRY_POINT(name) static_assert(std::is_function_v<decltype(::name)>);
MPEG2LIB_ENTRY_POINTS(VELMORA_DECLARED_ENTRY_POINT)
#undef VELMORA_DECLARED_ENTRY_POINT

// The program reads the records at fixed offsets.
static_assert(sizeof(VideoFrameInfo) == 24 && offsetof(VideoFrameInfo, FrameRate) == 8 &&
              offsetof(VideoFrameInfo, AspectRatio) == 16);
static_assert(sizeof(VideoInfo) == 24 && offsetof(VideoInfo, BytesRead) == 8 &&
              offsetof(VideoInfo, FramesDecoded) == 16 && offsetof(VideoInfo, CurrentTime) == 20);
static_assert(sizeof(SequenceHeaderInfo) == 12 && offsetof(SequenceHeaderInfo, Height) == 4 &&
              offsetof(SequenceHeaderInfo, FrameRateCode) == 8);

namespace {

using velmora::mpeg2lib::StreamDecoder;

struct LibraryState {
    std::unique_ptr<StreamDecoder> stream;
    SequenceHeaderInfo header{};  // of the last open
    int pixelFormat = kMPEG2PixelFormatBgr24BottomUp;
};

// Freed when the program unloads the library.
LibraryState state;

}  // namespace

extern "C" {

int OpenMPEG2File(const char*, int64_t, int64_t) {
    return 0;
}

int OpenMPEG2Disk(uint8_t, int64_t, int64_t) {
    return 0;
}

int OpenMPEG2Stream(Mpeg2ReadCallback read, int, int64_t size, uint32_t user) {
    state.stream.reset();
    state.header = {};
    if (read == nullptr || size <= 0) return 0;
    // Nothing may leave the library as a C++ exception; running out of memory is a
    // stream that cannot be opened.
    try {
        state.stream = StreamDecoder::Open(read, size, user, state.header);
    } catch (const std::bad_alloc&) {
        state.stream.reset();
    }
    return state.stream != nullptr ? 1 : 0;
}

void CloseMPEG2File(void) {
    state.stream.reset();
    state.header = {};
}

void GetMPEG2FrameInfo(VideoFrameInfo* info) {
    if (info == nullptr) return;
    *info = state.stream != nullptr ? state.stream->FrameInfo() : VideoFrameInfo{};
}

void GetMPEG2FileInfo(VideoInfo* info) {
    if (info == nullptr) return;
    *info = state.stream != nullptr ? state.stream->FileInfo() : VideoInfo{};
}

const uint8_t* GetMPEG2Frame(void) {
    if (state.stream == nullptr || state.pixelFormat != kMPEG2PixelFormatBgr24BottomUp) {
        return nullptr;
    }
    try {
        return state.stream->NextFrame();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void GetMPEG2SequenceHeader(SequenceHeaderInfo* header) {
    if (header != nullptr) *header = state.header;
}

int32_t GetMPEG2FrameLines(void) {
    return state.stream == nullptr ? 0 : state.stream->LastFrameLines();
}

void SkipMPEG2Frames(int) {}

void MPEG2Seek(int64_t position) {
    if (state.stream != nullptr && position == 0) state.stream->Restart();
}

void SetMPEG2PixelFormat(int format) {
    state.pixelFormat = format;
}

void SetRGBScaleFlag(int) {}

int64_t WriteDataToFile(const char*, int64_t) {
    return 0;
}

}  // extern "C"
