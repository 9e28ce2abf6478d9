// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bitset>
#include <cstdlib>
#include <memory>
#include <vector>

#include "mpeg2lib/Libmpeg2.h"
#include "mpeg2lib/Mpeg2LibApi.h"
#include "mpeg2lib/SequenceCodeWatch.h"
#include "mpeg2lib/StreamEnd.h"
#include "mpeg2lib/StreamInput.h"

namespace velmora::mpeg2lib {

// One open MPEG-1/2 video stream decoded by libmpeg2 into 24-bit rows.
class StreamDecoder {
  public:
    struct ConverterLink;

    // Reads up to the stream's first sequence header and tells it in `header` (left as it
    // is when there is none); null when there is none the decoder can take up, or its
    // picture is larger than any logo.
    static std::unique_ptr<StreamDecoder> Open(Mpeg2ReadCallback read, std::int64_t size,
                                               std::uint32_t user, SequenceHeaderInfo& header);

    // Picture size, frame rate and aspect ratio of the first sequence header.
    const VideoFrameInfo& FrameInfo() const { return frameInfo_; }
    VideoInfo FileInfo() const;

    // The next picture as FrameInfo().Height rows of Width blue-green-red pixels, the
    // bottom line first, in a buffer valid until the next call; null when there is no
    // further picture of that size.
    const std::uint8_t* NextFrame();

    // The lines of the frame NextFrame delivered last that its slices drew, counted in whole
    // rows of macroblocks of each field and frame (at most the picture height); 0 before the
    // first frame.
    std::int32_t LastFrameLines() const { return lastFrameLines_; }

    // The next frame is the first picture again.
    void Restart();

  private:
    struct CloseDecoder {
        void operator()(mpeg2dec_t* decoder) const { mpeg2_close(decoder); }
    };

    struct FreePicture {
        void operator()(std::uint8_t* picture) const { std::free(picture); }
    };
    using PictureBuffer = std::unique_ptr<std::uint8_t, FreePicture>;

    StreamDecoder(Mpeg2ReadCallback read, std::int64_t size, std::uint32_t user)
        : input_(read, size, user) {}

    bool ReadToFirstSequence();
    bool TakeUpSequence();
    void LimitSlicesToPicture();
    bool SamePictureSize() const;
    mpeg2_state_t Parse();
    bool Feed();
    const std::uint8_t* Deliver(const mpeg2_fbuf_t* picture);

    void AllocatePictures();
    void ForgetPictures();
    int PictureIndex(const std::uint8_t* buffer) const;

    // The converter libmpeg2 runs, and the steps it puts in place of the wrapped one's.
    static int WatchedConverter(int stage, void* id, const mpeg2_sequence_t* sequence, int stride,
                                std::uint32_t accel, void* arg, mpeg2_convert_init_t* result);
    static void StartPictureWatched(void* id, const mpeg2_fbuf_t* picture,
                                    const mpeg2_picture_t* coded, const mpeg2_gop_t* gop);
    static void ConvertRowWatched(void* id, std::uint8_t* const* source, unsigned lineOffset);
    void StartDrawing(std::uint8_t* picture, bool field);
    void RowDrawn(unsigned lineOffset);

    StreamInput input_;
    StreamEnd streamEnd_;
    SequenceCodeWatch codeWatch_;
    std::unique_ptr<mpeg2dec_t, CloseDecoder> decoder_;
    const mpeg2_info_t* info_ = nullptr;
    bool endCodeFed_ = false;
    bool finished_ = false;
    VideoFrameInfo frameInfo_{};
    unsigned framePeriod_ = 0;  // in 27 MHz ticks
    std::uint32_t framesDecoded_ = 0;
    // The three buffers libmpeg2 converts pictures into. They are the decoder's own, large
    // enough for every coded form of the picture size and kept for the stream's life: on a
    // damaged stream libmpeg2 can name as the picture to show a buffer it has dropped, and
    // only one of these is ever read.
    std::array<PictureBuffer, 3> pictures_;
    std::size_t pictureBytes_ = 0;  // of each of pictures_
    // The rows of macroblocks drawn into each of pictures_ since its picture started, each
    // counted once however often a damaged stream draws it: rows of the first field (or of
    // a frame) in the low half, of the second field in the high half.
    static constexpr int kNoPicture = -1;
    static constexpr std::size_t kMostRows = 128;  // of the largest picture taken up
    std::array<std::bitset<2 * kMostRows>, 3> rowsDrawn_{};
    // Which of pictures_ hold a frame coded as two field pictures: such a buffer is cleared
    // when its first field starts (its fields draw alternate lines). A frame picture's buffer
    // is not: the lines of the rows it did not draw are delivered black instead.
    std::bitset<3> fieldFrames_;
    int drawing_ = kNoPicture;  // the one of pictures_ being drawn
    bool awaitingSecondField_ = false;
    bool drawingSecondField_ = false;
    std::int32_t lastFrameLines_ = 0;
    std::vector<std::uint8_t> frame_;
};

}  // namespace velmora::mpeg2lib
