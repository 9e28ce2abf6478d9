// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/Error.h"
#include "decoder/DecoderEntryPoints.h"
#include "mpeg2lib/Mpeg2LibApi.h"

namespace velmora::decoder {

// A stream the decoder cannot open or a picture it cannot show. Its text is shown to the
// user as it stands, like every other error.
class DecodeError : public Error {
  public:
    using Error::Error;
};

// The decoder facade over the decoder library "mpeg2lib.dll" that the program writes into
// its scratch directory: it loads the library, looks up its entry points, opens streams
// read through a callback and fetches their frames.
class Mpeg2Decoder {
  public:
    static constexpr std::string_view kLibraryFileName = "mpeg2lib.dll";

    // Loads kLibraryFileName from `libraryDir` by its full path; an empty directory is
    // refused, so the library never comes from a library search path. Raises
    // velmora::Error naming the library and the system's reason when it cannot be loaded
    // or lacks any one of the entry points.
    explicit Mpeg2Decoder(const std::string& libraryDir);
    virtual ~Mpeg2Decoder();
    Mpeg2Decoder(const Mpeg2Decoder&) = delete;
    Mpeg2Decoder& operator=(const Mpeg2Decoder&) = delete;

    // Replaces the library's stream by one of `size` bytes read through `read`, which gets
    // `user` back on every call. Raises DecodeError "Unable to open video stream" when the
    // library cannot open it (the picture fields keep their values), followed by ": the
    // picture is W x H, larger than the 2048 x 2048 the decoder takes" where that is why;
    // "Error decoding video" when its picture has no area, and "Error decoding video: frame
    // rate code N is not a valid MPEG-2 frame rate" when its frame rate is not a usable
    // number. Either way no frame is fetched until a stream opens.
    void OpenStream(Mpeg2ReadCallback read, bool buffered, std::int64_t size, std::uint32_t user);

    // One of the library's Mpeg2PixelFormat values; kMPEG2PixelFormatBgr24BottomUp until
    // another is set.
    void SetPixelFormat(std::uint8_t format);

    // Positions the library's decoding (0: the stream's first picture) and takes its time.
    void Seek(std::int64_t position);

    // The library's next frame, as it delivered it, or null (also after a refused open);
    // advances CurrentTime by one frame either way.
    const std::uint8_t* GetFrame();

    // How many lines of the frame GetFrame delivered last the library decoded from the
    // stream: Height() for a whole picture, fewer where rows of it stayed black.
    std::int32_t FrameLines() const;

    std::int64_t StreamSize() const { return streamSize_; }
    std::int32_t CurrentTime() const { return currentTime_; }
    std::int32_t FrameDuration() const { return frameDuration_; }
    std::uint8_t PixelFormat() const { return pixelFormat_; }
    std::int32_t Width() const { return frameInfo_.Width; }
    std::int32_t Height() const { return frameInfo_.Height; }
    double FrameRate() const { return frameInfo_.FrameRate; }
    double AspectRatio() const { return frameInfo_.AspectRatio; }

  private:
    struct UnloadLibrary {
        void operator()(void* handle) const;
    };

    void ReadStreamInfo();
    VideoInfo ReadFileInfo() const;
    SequenceHeaderInfo ReadSequenceHeader() const;

    template <typename Function>
    Function Entry(void* DecoderEntryPoints::*slot) const {
        return reinterpret_cast<Function>(entryPoints_.*slot);
    }

    // The record that the entry point in `slot`, one that fills a record, fills.
    template <typename Record>
    Record Filled(void* DecoderEntryPoints::*slot) const {
        Record record{};
        Entry<void (*)(Record*)>(slot)(&record);
        return record;
    }

    std::unique_ptr<void, UnloadLibrary> libraryHandle_;
    std::int64_t streamSize_ = 0;
    std::int32_t currentTime_ = 0;
    std::int32_t frameDuration_ = 0;
    std::uint8_t pixelFormat_ = kMPEG2PixelFormatBgr24BottomUp;
    VideoFrameInfo frameInfo_{};  // Width, Height, FrameRate, AspectRatio
    DecoderEntryPoints entryPoints_;
    // A stream refused for its picture stays open in the library but must never be shown.
    bool streamAccepted_ = false;
};

}  // namespace velmora::decoder
