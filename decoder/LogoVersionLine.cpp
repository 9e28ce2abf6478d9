// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/LogoVersionLine.h"

#include "firmware/ChunkHeader.h"

namespace velmora::decoder {

// Supplies the logo's chunk offset and prefix to the shared chunk formatter, adding only the date
// label.
std::string LogoVersionLine(const firmware::Image& image, const LogoTarget& target) {
    return firmware::ChunkVersionLine(image, target.chunkOffset, target.versionPrefix, "  Date = ");
}

}  // namespace velmora::decoder
