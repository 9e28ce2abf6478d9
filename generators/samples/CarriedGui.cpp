// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/CarriedGui.h"

#include "brandgui/GuiPackages.h"
#include "common/Error.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageLayout.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::samples {

PlannedChunk CarriedGuiChunk(brandgui::Layout layout, brandgui::Brand brand) {
    const brandgui::GuiChunk* chunk = brandgui::FindGuiChunk(layout, brand);
    const payloads::ResourceImage* package =
        chunk == nullptr ? nullptr
                         : payloads::FindResource(payloads::EmbeddedResources(),
                                                  payloads::kResourceType, chunk->resourceName);
    if (package == nullptr) throw Error("No carried GUI chunk for this brand and layout");
    // The header is laid out anew by the chain writer from the same values, so only the
    // GUI data behind it is taken over.
    const auto data = package->payload().subspan(
        chunk->slotOffset + firmware::kChunkHeaderSize,
        chunk->Length - (firmware::kChunkHeaderSize - firmware::kChunkNameAt));
    return {firmware::GuiChunkAt(layout),
            brandgui::kGuiChunkId,
            brandgui::kGuiChunkName,
            chunk->Version,
            chunk->Date,
            {data.begin(), data.end()}};
}

}  // namespace velmora::samples
