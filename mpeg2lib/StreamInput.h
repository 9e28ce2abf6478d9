// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mpeg2lib/Mpeg2LibApi.h"

namespace velmora::mpeg2lib {

// The bytes of an open stream, read front to back through the program's read callback in
// chunks, and never past the size the program gave.
class StreamInput {
  public:
    StreamInput(Mpeg2ReadCallback read, std::int64_t size, std::uint32_t user)
        : read_(read), size_(size), user_(user) {}

    // The next chunk, valid until the next call; empty at the end of the stream or when
    // the callback delivers nothing.
    std::span<const std::uint8_t> NextChunk();

    // Reading starts again at byte 0.
    void Rewind() { position_ = 0; }

    std::int64_t Size() const { return size_; }
    std::int64_t Position() const { return position_; }

  private:
    Mpeg2ReadCallback read_;
    std::int64_t size_;
    std::uint32_t user_;
    std::int64_t position_ = 0;
    std::array<std::uint8_t, 4096> chunk_{};
};

}  // namespace velmora::mpeg2lib
