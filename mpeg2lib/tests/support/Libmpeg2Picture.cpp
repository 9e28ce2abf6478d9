// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/tests/support/Libmpeg2Picture.h"

#include <memory>

#include "mpeg2lib/Libmpeg2.h"

namespace velmora::mpeg2lib::testing {
namespace {

// Decodes a stream with libmpeg2 directly, as the reference for the library's frames. The whole
// stream goes in as one buffer, the parse loop asks for BGR conversion once the sequence is known,
// and the first displayed picture is copied out with its rows reversed and its padding cut off.
// The decoder is closed on every return.
struct CloseDecoder {
    void operator()(mpeg2dec_t* decoder) const { mpeg2_close(decoder); }
};

// The converted picture's rows run the coded width (whole macroblocks), top line first.
std::vector<std::uint8_t> BottomLineFirst(const std::uint8_t* picture,
                                          const mpeg2_sequence_t& sequence) {
    // A picture 34 pixels wide is coded 48 wide: rows lie 144 bytes apart, of which the first 102
    // are copied.
    const std::size_t stride = std::size_t{sequence.width} * 3;
    const std::size_t rowBytes = std::size_t{sequence.picture_width} * 3;
    std::vector<std::uint8_t> rows;
    rows.reserve(rowBytes * sequence.picture_height);
    for (std::size_t line = sequence.picture_height; line-- > 0;) {
        const std::uint8_t* row = picture + line * stride;
        rows.insert(rows.end(), row, row + rowBytes);
    }
    return rows;
}

}  // namespace

std::vector<std::uint8_t> Libmpeg2Picture(std::span<const std::uint8_t> stream) {
    const std::unique_ptr<mpeg2dec_t, CloseDecoder> decoder(mpeg2_init());
    if (decoder == nullptr) return {};
    // Fetched once: mpeg2_parse updates what it points to.
    const mpeg2_info_t* info = mpeg2_info(decoder.get());
    // libmpeg2 only reads the bytes, though it takes them as writable.
    auto* begin = const_cast<std::uint8_t*>(stream.data());
    mpeg2_buffer(decoder.get(), begin, begin + stream.size());
    for (;;) {
        switch (mpeg2_parse(decoder.get())) {
            case STATE_SEQUENCE:
                mpeg2_convert(decoder.get(), mpeg2convert_rgb(MPEG2CONVERT_BGR, 24), nullptr);
                break;
            case STATE_SLICE:
            case STATE_END:
            case STATE_INVALID_END:
                // Null as long as no decoded picture is due for display; parsing then goes on.
                if (info->display_fbuf != nullptr) {
                    return BottomLineFirst(info->display_fbuf->buf[0], *info->sequence);
                }
                break;
            case STATE_BUFFER:
                // The decoder wants more input, but it already had the whole stream.
                return {};
            default:
                break;
        }
    }
}

}  // namespace velmora::mpeg2lib::testing
