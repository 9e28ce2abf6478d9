#include "mpeg2lib/StreamDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace velmora::mpeg2lib {
namespace {

// Display aspect ratio (width over height) by the sequence header's aspect code; the other
// codes name none.
constexpr std::array<double, 5> kAspectRatios{0.0, 1.0, 4.0 / 3.0, 16.0 / 9.0, 2.21};

// Frame periods come in ticks of the 27 MHz system clock; time stamps in 90 kHz ticks.
constexpr double kClockTicksPerSecond = 27'000'000.0;
constexpr std::uint64_t kClockTicksPerTimeStampTick = 300;

constexpr std::array<std::uint8_t, 4> kSequenceEndCode{0x00, 0x00, 0x01, 0xB7};

// Wider or taller than the largest pictures of MPEG-2's high level is no logo; the picture
// buffers of the largest size the header can state would take gigabytes.
constexpr unsigned kLargestPictureSide = 2048;

constexpr unsigned kMacroblockSize = 16;  // lines
// A sequence of interlaced frames codes the picture height in pairs of macroblock rows.
constexpr std::size_t kInterlacedHeightStep = 2 * kMacroblockSize;
// libmpeg2 aligns its own picture buffers so.
constexpr std::size_t kPictureAlignment = 64;

std::size_t RoundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

double AspectRatioOf(std::optional<std::uint8_t> code) {
    return code && *code < kAspectRatios.size() ? kAspectRatios[*code] : 0.0;
}

}  // namespace

std::unique_ptr<StreamDecoder> StreamDecoder::Open(TMPEG2ReadCallback read, std::int64_t size,
                                                   std::uint32_t user) {
    std::unique_ptr<StreamDecoder> stream(new StreamDecoder(read, size, user));
    if (!stream->ReadToFirstSequence()) return nullptr;
    const mpeg2_sequence_t& sequence = *stream->info_->sequence;
    if (sequence.picture_width > kLargestPictureSide ||
        sequence.picture_height > kLargestPictureSide) {
        return nullptr;
    }
    stream->framePeriod_ = sequence.frame_period;
    stream->frameInfo_ = {
        static_cast<std::int32_t>(sequence.picture_width),
        static_cast<std::int32_t>(sequence.picture_height),
        sequence.frame_period == 0 ? 0.0 : kClockTicksPerSecond / sequence.frame_period,
        AspectRatioOf(stream->aspectWatch_.AspectCode()),
    };
    stream->AllocatePictures();
    if (!stream->TakeUpSequence()) return nullptr;
    return stream;
}

TVideoFileInfo StreamDecoder::FileInfo() const {
    const std::uint64_t clockTicks = std::uint64_t{framesDecoded_} * framePeriod_;
    return {input_.Size(), input_.Position(), framesDecoded_,
            // Wraps around like any 32-bit time stamp.
            static_cast<std::int32_t>(clockTicks / kClockTicksPerTimeStampTick)};
}

const std::uint8_t* StreamDecoder::NextFrame() {
    while (!finished_) {
        switch (Parse()) {
            case STATE_BUFFER:  // the stream is used up
                finished_ = true;
                break;
            case STATE_SEQUENCE:
                finished_ = !TakeUpSequence();
                break;
            case STATE_PICTURE:
            case STATE_PICTURE_2ND:
                LimitSlicesToPicture();
                break;
            case STATE_SEQUENCE_MODIFIED:
                finished_ = !SamePictureSize();
                break;
            case STATE_SLICE:
            case STATE_END:
            case STATE_INVALID_END:
                if (const std::uint8_t* frame = Deliver(info_->display_fbuf)) return frame;
                break;
            default:
                break;
        }
    }
    return nullptr;
}

void StreamDecoder::Restart() {
    finished_ = !(ReadToFirstSequence() && TakeUpSequence());
}

// Decoding starts afresh at byte 0 and runs up to the first sequence header.
bool StreamDecoder::ReadToFirstSequence() {
    input_.Rewind();
    endCodeFed_ = false;
    framesDecoded_ = 0;
    decoder_.reset(mpeg2_init());
    if (decoder_ == nullptr) return false;
    info_ = mpeg2_info(decoder_.get());
    for (;;) {
        const mpeg2_state_t state = Parse();
        if (state == STATE_BUFFER) return false;
        if (state == STATE_SEQUENCE) return true;
    }
}

// Every frame delivered has the picture size reported at open, so a sequence of another
// size ends the stream. Pictures of the sequence come out as blue-green-red rows in the
// decoder's own buffers.
bool StreamDecoder::TakeUpSequence() {
    if (!SamePictureSize() ||
        mpeg2_convert(decoder_.get(), mpeg2convert_rgb(MPEG2CONVERT_BGR, 24), nullptr) != 0) {
        return false;
    }
    for (const PictureBuffer& picture : pictures_) {
        std::uint8_t* planes[3] = {picture.get(), nullptr, nullptr};
        mpeg2_set_buf(decoder_.get(), planes, nullptr);
    }
    return true;
}

// Whole macroblocks across, and down as many lines as the picture height is ever coded with.
void StreamDecoder::AllocatePictures() {
    const std::size_t stride = std::size_t{info_->sequence->width} * 3;
    const std::size_t lines =
        RoundUp(static_cast<std::size_t>(frameInfo_.Height), kInterlacedHeightStep);
    const std::size_t bytes = RoundUp(stride * lines, kPictureAlignment);
    for (PictureBuffer& picture : pictures_) {
        picture.reset(static_cast<std::uint8_t*>(std::aligned_alloc(kPictureAlignment, bytes)));
        if (picture == nullptr) throw std::bad_alloc();
    }
}

bool StreamDecoder::IsOwnPicture(const std::uint8_t* buffer) const {
    return std::ranges::any_of(
        pictures_, [&](const PictureBuffer& picture) { return picture.get() == buffer; });
}

// libmpeg2 takes a slice's row from its start code without checking it against the
// picture, so a damaged start code would make it draw past the picture's buffers. Only
// the rows of macroblocks the picture has are decoded: all of them for a frame, half for
// each field of a picture coded as two fields.
void StreamDecoder::LimitSlicesToPicture() {
    const unsigned fields = info_->current_picture->nb_fields == 1 ? 2 : 1;
    const unsigned rows = info_->sequence->height / kMacroblockSize / fields;
    mpeg2_slice_region(decoder_.get(), 1, static_cast<int>(rows) + 1);
}

bool StreamDecoder::SamePictureSize() const {
    const mpeg2_sequence_t& sequence = *info_->sequence;
    return sequence.picture_width == static_cast<unsigned>(frameInfo_.Width) &&
           sequence.picture_height == static_cast<unsigned>(frameInfo_.Height);
}

// Runs the decoder until it has something to report, feeding it as it asks; STATE_BUFFER
// means the stream has nothing more to give.
mpeg2_state_t StreamDecoder::Parse() {
    for (;;) {
        const mpeg2_state_t state = mpeg2_parse(decoder_.get());
        if (state != STATE_BUFFER || !Feed()) return state;
    }
}

bool StreamDecoder::Feed() {
    std::span<const std::uint8_t> bytes = input_.NextChunk();
    if (bytes.empty()) {
        // The decoder puts a picture out only when the next one starts or the sequence
        // ends, so a stream cut short before its end code gets one.
        if (endCodeFed_) return false;
        endCodeFed_ = true;
        bytes = kSequenceEndCode;
    }
    aspectWatch_.See(bytes);
    // The decoder only reads the bytes, though its interface takes them as writable.
    auto* start = const_cast<std::uint8_t*>(bytes.data());
    mpeg2_buffer(decoder_.get(), start, start + bytes.size());
    return true;
}

// The converted picture has the coded width (whole macroblocks) and its lines top down;
// the program wants exactly the picture, bottom line first. Null when there is no picture
// to show, or when a damaged stream makes the decoder name one that is not a picture.
const std::uint8_t* StreamDecoder::Deliver(const mpeg2_fbuf_t* picture) {
    if (picture == nullptr || !IsOwnPicture(picture->buf[0])) return nullptr;
    const std::size_t stride = std::size_t{info_->sequence->width} * 3;
    const std::size_t rowBytes = static_cast<std::size_t>(frameInfo_.Width) * 3;
    const auto height = static_cast<std::size_t>(frameInfo_.Height);
    frame_.resize(rowBytes * height);
    for (std::size_t line = 0; line < height; ++line) {
        std::memcpy(frame_.data() + (height - 1 - line) * rowBytes, picture->buf[0] + line * stride,
                    rowBytes);
    }
    ++framesDecoded_;
    return frame_.data();
}

}  // namespace velmora::mpeg2lib
