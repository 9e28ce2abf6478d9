// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/tests/support/ServedStream.h"

#include <algorithm>
#include <cstring>

namespace velmora::mpeg2lib::testing {
namespace {

// Serves byte vectors through the read callback, finding each instance by its index in this shared
// table.
std::vector<ServedStream*>& Served() {
    static std::vector<ServedStream*> served;
    return served;
}

}  // namespace

ServedStream::ServedStream(std::vector<std::uint8_t> bytes, std::uint32_t mostPerRead)
    : bytes_(std::move(bytes)),
      mostPerRead_(mostPerRead),
      user_(static_cast<std::uint32_t>(Served().size())) {
    Served().push_back(this);
}

ServedStream::~ServedStream() {
    // The slot is emptied, not erased, so that the numbers of later instances stay valid.
    Served()[user_] = nullptr;
}

std::uint32_t ServedStream::Read(std::int64_t position, void* buffer, std::uint32_t count,
                                 std::uint32_t user) {
    ServedStream& stream = *Served().at(user);
    // Recorded before the range check, so that requests outside the stream show up too.
    stream.requests_.push_back({position, count});
    if (position < 0 || position >= stream.size()) return 0;
    // With 10 bytes, at most 3 per read, a request for 100 at position 8 delivers 2.
    const auto delivered = static_cast<std::uint32_t>(
        std::min<std::int64_t>(std::min(count, stream.mostPerRead_), stream.size() - position));
    std::memcpy(buffer, stream.bytes_.data() + position, delivered);
    return delivered;
}

}  // namespace velmora::mpeg2lib::testing
