// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/LogoStream.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace velmora::decoder {
namespace {

// Slots of the streams that live, by user value; a freed slot is used again.
struct LiveStreams {
    // Guards slots, which the constructor, the destructor and the read callback all use.
    std::mutex lock;
    std::vector<const LogoStream*> slots;
};

LiveStreams& Streams() {
    static LiveStreams streams;
    return streams;
}

}  // namespace

// Takes the first empty slot, so with slots {A, null, C} the user value is 1; with none empty it
// is the old table size, and the table grows by one.
LogoStream::LogoStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    LiveStreams& streams = Streams();
    const std::lock_guard hold(streams.lock);
    const auto free = std::ranges::find(streams.slots, nullptr);
    // Computed before push_back, which may invalidate the iterator.
    userValue_ = static_cast<std::uint32_t>(free - streams.slots.begin());
    if (free == streams.slots.end()) {
        streams.slots.push_back(this);
    } else {
        *free = this;
    }
}

LogoStream::~LogoStream() {
    LiveStreams& streams = Streams();
    const std::lock_guard hold(streams.lock);
    // Emptied rather than erased, because erasing would shift the numbers of the streams behind
    // it.
    streams.slots[userValue_] = nullptr;
}

std::uint32_t ReadLogoStream(std::int64_t position, void* buffer, std::uint32_t count,
                             std::uint32_t user) {
    LiveStreams& streams = Streams();
    // Held through the copy, so a stream being destroyed on another thread waits until its bytes
    // have been read.
    const std::lock_guard hold(streams.lock);
    if (user >= streams.slots.size() || streams.slots[user] == nullptr) return 0;
    const std::vector<std::uint8_t>& bytes = streams.slots[user]->bytes_;
    if (position < 0 || position >= static_cast<std::int64_t>(bytes.size())) return 0;
    // With 100 bytes, position 90 and count 32, this gives 10.
    const auto delivered = static_cast<std::uint32_t>(
        std::min<std::int64_t>(count, static_cast<std::int64_t>(bytes.size()) - position));
    std::memcpy(buffer, bytes.data() + position, delivered);
    return delivered;
}

}  // namespace velmora::decoder
