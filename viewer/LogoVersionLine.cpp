// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/LogoVersionLine.h"

#include "firmware/ChunkHeader.h"

namespace velmora::viewer {

// Works from chunkOffset, where the chunk begins, not from payloadPosition, which lies 0x80 bytes
// further on.
std::string LogoVersionLine(const firmware::Image& image, const LogoTarget& target) {
    return firmware::ChunkVersionLine(image, target.chunkOffset, target.versionPrefix, "  Date = ");
}

}  // namespace velmora::viewer
