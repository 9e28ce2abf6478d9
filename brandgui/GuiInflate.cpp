// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/GuiInflate.h"

#include <zlib.h>

#include "common/Error.h"

namespace velmora::brandgui {

std::optional<std::vector<std::uint8_t>> InflatedWhole(std::span<const std::uint8_t> stream,
                                                       std::size_t maxSize) {
    // One byte of room more than allowed tells a stream that inflates to more.
    std::vector<std::uint8_t> data(maxSize + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw Error("zlib cannot start an inflate stream");
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = data.data();
    z.avail_out = static_cast<uInt>(data.size());
    const int status = inflate(&z, Z_FINISH);
    const std::size_t left = z.avail_in;
    data.resize(z.total_out);
    inflateEnd(&z);
    if (status != Z_STREAM_END || left != 0 || data.size() > maxSize) return std::nullopt;
    return data;
}

}  // namespace velmora::brandgui
