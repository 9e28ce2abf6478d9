// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/CrcRepair.h"

#include <algorithm>
#include <memory>

#include "common/ByteOrder.h"
#include "firmware/ChunkHeader.h"

namespace velmora::firmware {

RepairedCrcs RepairCrcs(const Image& image) {
    RepairedCrcs result;
    auto work = std::make_unique<Image>();
    LoadImageBytes(*work, std::span(image.ImageBuffer).first(image.ImageLength));
    work->CurrentFirmwareFile = image.CurrentFirmwareFile;

    std::vector<ChunkEntry> chain = ChunkChain(*work);
    for (const ChunkEntry& entry : chain) {
        if (!entry.computedCrc) result.pastTheEnd.push_back(entry);
    }
    // A repaired CRC field can lie in the coverage of an earlier chunk of an overlapping
    // chain, whose CRC then needs repairing in turn. A chain only runs forward, so each round
    // settles at least the last chunk still wrong, and the rounds end.
    for (;;) {
        std::vector<const ChunkEntry*> wrong;
        for (const ChunkEntry& entry : chain) {
            if (entry.computedCrc && !entry.crcOk) wrong.push_back(&entry);
        }
        if (wrong.empty()) break;
        for (const ChunkEntry* entry : wrong) {
            WriteBigEndian(std::span(work->ImageBuffer), entry->offset + kChunkCrcAt,
                           *entry->computedCrc);
            const auto known = std::ranges::find(result.repairs, entry->offset, &CrcRepair::offset);
            if (known == result.repairs.end()) {
                result.repairs.push_back(
                    {entry->offset, entry->header.Name, entry->header.CRC, *entry->computedCrc});
            } else {
                known->repaired = *entry->computedCrc;
            }
        }
        chain = ChunkChain(*work);
    }
    // In chain order, and without the chunks that ended up with their own CRC again.
    std::erase_if(result.repairs, [](const CrcRepair& r) { return r.stored == r.repaired; });
    std::ranges::stable_sort(result.repairs, {}, [&](const CrcRepair& r) {
        return std::ranges::find(chain, r.offset, &ChunkEntry::offset) - chain.begin();
    });
    result.bytes.assign(work->ImageBuffer.begin(), work->ImageBuffer.begin() + work->ImageLength);
    return result;
}

}  // namespace velmora::firmware
