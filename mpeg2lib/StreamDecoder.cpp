// SPDX-License-Identifier: GPL-3.0-or-later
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

// Wider or taller than the largest pictures of MPEG-2's high level is no logo; the picture
// buffers of the largest size the header can state would take gigabytes.
constexpr unsigned kLargestPictureSide = MPEG2LIB_LARGEST_PICTURE_SIDE;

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

// libmpeg2 gives each converter a block of memory of the size the converter asks for,
// aligned so. The watched converter keeps its link to the decoder in front of the wrapped
// converter's own block, which thereby keeps the alignment libmpeg2 gives it.
constexpr std::size_t kConverterLinkBytes = 64;

// Marks the requests ZeroedAllocation passes on to libmpeg2's own allocator. libmpeg2 names
// no such reason; the value lies inside the range of its allocation reasons all the same.
constexpr auto kPassedOn = static_cast<mpeg2_alloc_t>(7);

// libmpeg2 leaves the memory it allocates as malloc() gives it. On a damaged or cut stream
// it reads some of it before writing: the chunk buffer past the bytes it was given, and
// the lines of its reference pictures that no slice drew. Zeroed memory makes every pixel
// defined and the same bytes decode to the same picture, whatever the memory held before.
// libmpeg2's own allocator still does the allocating, so its mpeg2_free() frees the memory
// whether this hook is set or not.
void* ZeroedAllocation(unsigned size, mpeg2_alloc_t reason) {
    if (reason == kPassedOn) return nullptr;  // libmpeg2's allocator takes over
    void* memory = mpeg2_malloc(size, kPassedOn);
    if (memory != nullptr) std::memset(memory, 0, size);
    return memory;
}

// libmpeg2 allocates through ZeroedAllocation for as long as one of these lives. The hook
// is process-wide and points into this library, so it is set only around the calls this
// library makes into libmpeg2 and taken away again before they return: nothing is left
// pointing into the library once it is unloaded. (Another user of libmpeg2 in the same
// process that sets hooks of its own would find them taken away; the program has none.)
class ZeroedAllocations {
  public:
    ZeroedAllocations() { mpeg2_malloc_hooks(&ZeroedAllocation, nullptr); }
    ~ZeroedAllocations() { mpeg2_malloc_hooks(nullptr, nullptr); }
    ZeroedAllocations(const ZeroedAllocations&) = delete;
    ZeroedAllocations& operator=(const ZeroedAllocations&) = delete;
};

}  // namespace

// What the watched converter keeps at the start of its block: the wrapped converter's own
// steps and the decoder to tell.
struct StreamDecoder::ConverterLink {
    decltype(mpeg2_convert_init_t::start) start;
    decltype(mpeg2_convert_init_t::copy) copy;
    StreamDecoder* decoder;
};
static_assert(sizeof(StreamDecoder::ConverterLink) <= kConverterLinkBytes);

std::unique_ptr<StreamDecoder> StreamDecoder::Open(Mpeg2ReadCallback read, std::int64_t size,
                                                   std::uint32_t user, SequenceHeaderInfo& header) {
    std::unique_ptr<StreamDecoder> stream(new StreamDecoder(read, size, user));
    if (!stream->ReadToFirstSequence()) return nullptr;
    const mpeg2_sequence_t& sequence = *stream->info_->sequence;
    header = {static_cast<std::int32_t>(sequence.picture_width),
              static_cast<std::int32_t>(sequence.picture_height),
              stream->codeWatch_.FrameRateCode().value_or(0)};
    if (sequence.picture_width > kLargestPictureSide ||
        sequence.picture_height > kLargestPictureSide) {
        return nullptr;
    }
    stream->framePeriod_ = sequence.frame_period;
    stream->frameInfo_ = {
        static_cast<std::int32_t>(sequence.picture_width),
        static_cast<std::int32_t>(sequence.picture_height),
        sequence.frame_period == 0 ? 0.0 : kClockTicksPerSecond / sequence.frame_period,
        AspectRatioOf(stream->codeWatch_.AspectCode()),
    };
    stream->AllocatePictures();
    stream->ForgetPictures();
    if (!stream->TakeUpSequence()) return nullptr;
    return stream;
}

VideoInfo StreamDecoder::FileInfo() const {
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

// The pictures start out cleared again, as at open: whatever was decoded before the restart
// cannot show through where a damaged picture leaves lines undrawn.
void StreamDecoder::Restart() {
    finished_ = !ReadToFirstSequence();
    if (finished_) return;
    ForgetPictures();
    finished_ = !TakeUpSequence();
}

// Decoding starts afresh at byte 0 and runs up to the first sequence header.
bool StreamDecoder::ReadToFirstSequence() {
    input_.Rewind();
    streamEnd_.Forget();
    endCodeFed_ = false;
    framesDecoded_ = 0;
    lastFrameLines_ = 0;
    {
        const ZeroedAllocations zeroed;
        decoder_.reset(mpeg2_init());
    }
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
    if (!SamePictureSize() || mpeg2_convert(decoder_.get(), &WatchedConverter, this) != 0) {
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
    pictureBytes_ = RoundUp(stride * lines, kPictureAlignment);
    for (PictureBuffer& picture : pictures_) {
        picture.reset(
            static_cast<std::uint8_t*>(std::aligned_alloc(kPictureAlignment, pictureBytes_)));
        if (picture == nullptr) throw std::bad_alloc();
    }
}

// No line drawn into any of them yet: nothing of what they hold is delivered.
void StreamDecoder::ForgetPictures() {
    for (auto& rows : rowsDrawn_) rows.reset();
    drawing_ = kNoPicture;
    awaitingSecondField_ = false;
}

int StreamDecoder::PictureIndex(const std::uint8_t* buffer) const {
    for (std::size_t index = 0; index < pictures_.size(); ++index) {
        if (pictures_[index].get() == buffer) return static_cast<int>(index);
    }
    return kNoPicture;
}

// libmpeg2's 24-bit blue-green-red converter, watched: libmpeg2 tells a converter when it
// starts a picture and hands it each row of macroblocks as it finishes decoding the row,
// the only way to learn how much of a picture a damaged stream let it decode.
int StreamDecoder::WatchedConverter(int stage, void* id, const mpeg2_sequence_t* sequence,
                                    int stride, std::uint32_t accel, void* arg,
                                    mpeg2_convert_init_t* result) {
    mpeg2_convert_t* const wrapped = mpeg2convert_rgb(MPEG2CONVERT_BGR, 24);
    auto* block = static_cast<std::uint8_t*>(id);
    const int answer = wrapped(stage, block == nullptr ? nullptr : block + kConverterLinkBytes,
                               sequence, stride, accel, arg, result);
    result->id_size += kConverterLinkBytes;
    if (stage == MPEG2_CONVERT_START && block != nullptr) {
        new (block) ConverterLink{result->start, result->copy, static_cast<StreamDecoder*>(arg)};
        result->start = &StartPictureWatched;
        result->copy = &ConvertRowWatched;
    }
    return answer;
}

void StreamDecoder::StartPictureWatched(void* id, const mpeg2_fbuf_t* picture,
                                        const mpeg2_picture_t* coded, const mpeg2_gop_t* gop) {
    const auto* link = static_cast<const ConverterLink*>(id);
    link->decoder->StartDrawing(picture->buf[0], coded->nb_fields == 1);
    if (link->start != nullptr) {
        link->start(static_cast<std::uint8_t*>(id) + kConverterLinkBytes, picture, coded, gop);
    }
}

void StreamDecoder::ConvertRowWatched(void* id, std::uint8_t* const* source, unsigned lineOffset) {
    const auto* link = static_cast<const ConverterLink*>(id);
    link->copy(static_cast<std::uint8_t*>(id) + kConverterLinkBytes, source, lineOffset);
    link->decoder->RowDrawn(lineOffset);
}

// Whatever a picture's slices leave undrawn is black in the frame rather than left over from
// an earlier picture: a frame picture's undrawn rows are delivered black (the converter
// writes each row it is handed whole, so the rows drawn need no clearing); a frame coded as
// two field pictures is drawn in two passes into one buffer, cleared when the first starts,
// the second pass keeping what the first drew.
void StreamDecoder::StartDrawing(std::uint8_t* picture, bool field) {
    const int index = PictureIndex(picture);
    const bool secondField = field && awaitingSecondField_ && index == drawing_;
    if (!secondField && index != kNoPicture) {
        const auto slot = static_cast<std::size_t>(index);
        if (field) std::memset(picture, 0, pictureBytes_);
        fieldFrames_[slot] = field;
        rowsDrawn_[slot].reset();
    }
    awaitingSecondField_ = field && !secondField;
    drawingSecondField_ = secondField;
    drawing_ = index;
}

void StreamDecoder::RowDrawn(unsigned lineOffset) {
    if (drawing_ == kNoPicture) return;
    const std::size_t row = std::min<std::size_t>(lineOffset / kMacroblockSize, kMostRows - 1);
    rowsDrawn_[static_cast<std::size_t>(drawing_)].set(row + (drawingSecondField_ ? kMostRows : 0));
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
        mpeg2_state_t state;
        {
            const ZeroedAllocations zeroed;
            state = mpeg2_parse(decoder_.get());
        }
        if (state != STATE_BUFFER || !Feed()) return state;
    }
}

bool StreamDecoder::Feed() {
    std::span<const std::uint8_t> bytes = input_.NextChunk();
    if (bytes.empty()) {
        // The decoder puts a picture out only when the next one starts or the sequence
        // ends, so a stream cut short before its end code gets the rest of one.
        if (endCodeFed_) return false;
        endCodeFed_ = true;
        bytes = streamEnd_.EndCodeRest();
        if (bytes.empty()) return false;
    } else {
        streamEnd_.See(bytes);
    }
    codeWatch_.See(bytes);
    // The decoder only reads the bytes, though its interface takes them as writable.
    auto* start = const_cast<std::uint8_t*>(bytes.data());
    mpeg2_buffer(decoder_.get(), start, start + bytes.size());
    return true;
}

// The converted picture has the coded width (whole macroblocks) and its lines top down;
// the program wants exactly the picture, bottom line first. Null when there is no picture
// to show, when a damaged stream makes the decoder name one that is not a picture, or when
// not a single row of macroblocks of the picture could be decoded.
//
// A picture that a damaged or cut stream ends early is shown as far as it was decoded,
// black (all bytes zero) below and wherever else its slices drew nothing: the part that
// came through is still the logo, and the same bytes always give the same frame. A picture
// of which nothing could be decoded is no picture at all and is not delivered, so that a
// still of which nothing decodes ends without a frame (the program reports that it cannot
// decode it) instead of coming out as an all-black logo.
const std::uint8_t* StreamDecoder::Deliver(const mpeg2_fbuf_t* picture) {
    if (picture == nullptr) return nullptr;
    const int index = PictureIndex(picture->buf[0]);
    if (index == kNoPicture || rowsDrawn_[static_cast<std::size_t>(index)].none()) return nullptr;
    const std::size_t stride = std::size_t{info_->sequence->width} * 3;
    const std::size_t rowBytes = static_cast<std::size_t>(frameInfo_.Width) * 3;
    const auto height = static_cast<std::size_t>(frameInfo_.Height);
    const auto& drawn = rowsDrawn_[static_cast<std::size_t>(index)];
    const bool wholeBuffer = fieldFrames_[static_cast<std::size_t>(index)];
    frame_.resize(rowBytes * height);
    for (std::size_t line = 0; line < height; ++line) {
        std::uint8_t* const to = frame_.data() + (height - 1 - line) * rowBytes;
        if (wholeBuffer || drawn[line / kMacroblockSize]) {
            std::memcpy(to, picture->buf[0] + line * stride, rowBytes);
        } else {
            std::memset(to, 0, rowBytes);
        }
    }
    ++framesDecoded_;
    const std::size_t rows = drawn.count();
    lastFrameLines_ = static_cast<std::int32_t>(std::min(rows * kMacroblockSize, height));
    return frame_.data();
}

}  // namespace velmora::mpeg2lib
