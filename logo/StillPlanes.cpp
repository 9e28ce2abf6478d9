// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StillPlanes.h"

#include <cstddef>
#include <memory>
#include <mutex>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "common/Error.h"

namespace velmora::logo {
namespace {

struct DecoderRelease {
    void operator()(mpeg2dec_t* decoder) const { mpeg2_close(decoder); }
};

std::vector<std::uint8_t> Plane(const std::uint8_t* samples, unsigned width, unsigned height) {
    return {samples, samples + std::size_t{width} * height};
}

}  // namespace

YuvFrame DecodeStillPlanes(std::span<const std::uint8_t> stream) {
    // libmpeg2 sets up its shared tables when its first decoder starts, without a lock: two
    // decoders starting at once on two threads would set them up twice and decode wrongly.
    static std::once_flag tablesReady;
    std::call_once(tablesReady, [] { mpeg2_accel(MPEG2_ACCEL_DETECT); });
    const std::unique_ptr<mpeg2dec_t, DecoderRelease> decoder(mpeg2_init());
    if (!decoder) throw Error("Cannot measure the still: libmpeg2 did not start");
    const mpeg2_info_t* info = mpeg2_info(decoder.get());
    // libmpeg2 reads from a non-const buffer, which it does not change.
    auto* begin = const_cast<std::uint8_t*>(stream.data());
    mpeg2_buffer(decoder.get(), begin, begin + stream.size());
    for (;;) {
        switch (mpeg2_parse(decoder.get())) {
            case STATE_SLICE:
            case STATE_END:
            case STATE_INVALID_END:
                if (info->display_fbuf != nullptr && info->sequence != nullptr) {
                    const mpeg2_sequence_t& s = *info->sequence;
                    const auto* const* planes = info->display_fbuf->buf;
                    return {{static_cast<int>(s.width), static_cast<int>(s.height)},
                            Plane(planes[0], s.width, s.height),
                            Plane(planes[1], s.chroma_width, s.chroma_height),
                            Plane(planes[2], s.chroma_width, s.chroma_height)};
                }
                break;
            case STATE_BUFFER:
                throw Error("Cannot measure the still: it shows no picture");
            default:
                break;
        }
    }
}

}  // namespace velmora::logo
