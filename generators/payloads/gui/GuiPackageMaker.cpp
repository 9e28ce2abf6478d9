// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/GuiPackageMaker.h"

#include <algorithm>

#include "generators/payloads/gui/GuiChunkMaker.h"

namespace velmora::payloads {

// Builds one package payload by going through the whole chunk table and copying each chunk with
// the package's resource name to its slot; a chunk that fails its check throws, so no partial
// payload is returned.
std::vector<std::uint8_t> MakeGuiPackage(const brandgui::GuiPackage& package) {
    std::vector<std::uint8_t> payload(package.payloadSize, 0);
    for (const brandgui::GuiChunk& chunk : brandgui::kGuiChunks) {
        if (chunk.resourceName != package.resourceName) continue;
        const std::vector<std::uint8_t> bytes = MakeGuiChunk(chunk);
        std::copy(bytes.begin(), bytes.end(), payload.begin() + chunk.slotOffset);
    }
    return payload;
}

}  // namespace velmora::payloads
