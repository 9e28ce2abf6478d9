// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/ZlibStoredFront.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string>

#include "common/Error.h"

namespace velmora::payloads {
namespace {

// The rest of the data as raw deflate blocks, the last one final. No preset dictionary:
// the compressed part never refers back into the stored front, so changing a stored byte
// changes only that byte of the inflated data.
std::vector<std::uint8_t> RawDeflate(std::span<const std::uint8_t> data) {
    z_stream z{};
    // Negative window bits ask zlib for raw deflate without header or trailer, since
    // ZlibStoredFront writes its own around both parts.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Error("zlib cannot start a deflate stream");
    }
    // deflateBound gives room for the worst case, so the single deflate call with Z_FINISH can end
    // the stream.
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw Error("zlib could not compress the GUI data");
    return out;
}

}  // namespace

std::vector<std::uint8_t> ZlibStoredFront(std::span<const std::uint8_t> data,
                                          std::size_t storedCount) {
    // The block's length field has 16 bits, hence the limit of 0xFFFF.
    if (storedCount > data.size() || storedCount > 0xFFFF) {
        throw Error("A stored deflate block cannot hold " + std::to_string(storedCount) + " of " +
                    std::to_string(data.size()) + " bytes");
    }
    const auto length = static_cast<std::uint16_t>(storedCount);
    // Deflate wants the length followed by its complement, both low byte first: 528 is 0x0210 and
    // gives 10 02 EF FD.
    const auto notLength = static_cast<std::uint16_t>(~length);
    const std::array<std::uint8_t, kStoredDataAt> head{0x78,
                                                       0x01,
                                                       0x00,  // not final, stored
                                                       static_cast<std::uint8_t>(length),
                                                       static_cast<std::uint8_t>(length >> 8),
                                                       static_cast<std::uint8_t>(notLength),
                                                       static_cast<std::uint8_t>(notLength >> 8)};
    // A stored block ends on a byte boundary, so this output can simply be appended. Even when no
    // data is left, deflate still writes a final block, which the stream needs because the stored
    // one is not final.
    const std::vector<std::uint8_t> rest = RawDeflate(data.subspan(storedCount));

    // The checksum runs over the uncompressed data, stored front included, so a later change to a
    // stored byte must keep both Adler sums or inflating fails.
    const uLong adler =
        adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size()));
    std::vector<std::uint8_t> stream(head.size() + storedCount + rest.size() + 4);
    auto out = std::copy(head.begin(), head.end(), stream.begin());
    out = std::copy(data.begin(), data.begin() + storedCount, out);
    out = std::copy(rest.begin(), rest.end(), out);
    // The zlib trailer is big-endian, unlike the block lengths above.
    for (int shift = 24; shift >= 0; shift -= 8) *out++ = static_cast<std::uint8_t>(adler >> shift);
    return stream;
}

}  // namespace velmora::payloads
