// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/StreamInput.h"

#include <algorithm>

namespace velmora::mpeg2lib {

std::span<const std::uint8_t> StreamInput::NextChunk() {
    const std::int64_t left = size_ - position_;
    if (left <= 0) return {};
    const auto wanted =
        static_cast<std::uint32_t>(std::min(left, static_cast<std::int64_t>(chunk_.size())));
    // A callback that claims more than it was asked for is taken at its word only up to
    // the count asked.
    const std::uint32_t delivered =
        std::min(read_(position_, chunk_.data(), wanted, user_), wanted);
    position_ += delivered;
    return std::span(chunk_).first(delivered);
}

}  // namespace velmora::mpeg2lib
