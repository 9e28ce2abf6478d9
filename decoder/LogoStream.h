// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::decoder {

// The bytes of the logo being shown, handed to the decoder library through its read
// callback. The library passes back a 32-bit user value, too small for a pointer here, so
// each logo stream is known by a number in a process-wide table while it lives.
class LogoStream {
  public:
    explicit LogoStream(std::vector<std::uint8_t> bytes);
    ~LogoStream();
    LogoStream(const LogoStream&) = delete;
    LogoStream& operator=(const LogoStream&) = delete;

    // The user value that makes ReadLogoStream read this stream.
    std::uint32_t UserValue() const { return userValue_; }
    std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }

  private:
    friend std::uint32_t ReadLogoStream(std::int64_t, void*, std::uint32_t, std::uint32_t);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t userValue_;
};

// The read callback: copies min(count, size - position) bytes of the logo stream known by
// `user` from `position` into `buffer` and returns how many; 0 at or past the end, before
// the start and for a stream that no longer exists.
std::uint32_t ReadLogoStream(std::int64_t position, void* buffer, std::uint32_t count,
                             std::uint32_t user);

}  // namespace velmora::decoder
