// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora::mpeg2lib {

// The last bytes of a stream as it is fed to the decoder chunk by chunk, and what has to
// follow them for the stream to end in a whole sequence end code (00 00 01 B7). libmpeg2
// puts a picture out only when the next one starts or the sequence ends; a whole end code
// appended to a stream that stops inside one would instead complete a start code of its
// own: 00 00 01 followed by 00 00 01 B7 reads as a picture start code, and the last
// picture is never shown.
class StreamEnd {
  public:
    void See(std::span<const std::uint8_t> bytes);

    // Reading starts again at byte 0.
    void Forget() { held_ = 0; }

    // The rest of the end code the bytes seen so far stop in: 01 B7 after 00 00, B7 after
    // 00 00 01, nothing after a whole end code, the whole code after anything else.
    std::span<const std::uint8_t> EndCodeRest() const;

  private:
    static constexpr std::size_t kCodeBytes = 4;
    std::array<std::uint8_t, kCodeBytes> last_{};  // the last held_ bytes seen, oldest first
    std::size_t held_ = 0;
};

}  // namespace velmora::mpeg2lib
