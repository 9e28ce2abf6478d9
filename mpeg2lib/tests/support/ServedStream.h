// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace velmora::mpeg2lib::testing {

// Bytes handed to the decoder library through its read callback, with a record of every
// request. The library passes back a 32-bit user value, too small for a pointer, so each
// instance is known by its number in a table.
class ServedStream {
  public:
    struct Request {
        std::int64_t position;
        std::uint32_t count;
    };

    // Each read delivers at most `mostPerRead` bytes, fewer than asked for where it is less.
    explicit ServedStream(std::vector<std::uint8_t> bytes,
                          std::uint32_t mostPerRead = std::numeric_limits<std::uint32_t>::max());
    ~ServedStream();
    ServedStream(const ServedStream&) = delete;
    ServedStream& operator=(const ServedStream&) = delete;

    std::uint32_t user() const { return user_; }
    std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
    const std::vector<Request>& requests() const { return requests_; }

    // The read callback.
    static std::uint32_t Read(std::int64_t position, void* buffer, std::uint32_t count,
                              std::uint32_t user);

  private:
    std::vector<std::uint8_t> bytes_;
    std::vector<Request> requests_;
    std::uint32_t mostPerRead_;
    std::uint32_t user_;
};

}  // namespace velmora::mpeg2lib::testing
