// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk workbench (chunk replace, fixcrc, diff) on arbitrary firmware images, with what
// each promises checked on every input, not only that it does not crash:
//   chunk replace: refused, or only the chunk's Length and CRC fields, its payload, the freed
//     bytes up to the next chunk's start (erased, 0xFF) and, for a chunk that grows, bytes
//     behind it that were erased flash change; the chain stays the chain; the chunk's CRC
//     holds and its payload reads back as given.
//   fixcrc: refused, or only CRC fields change, every CRC inside the file holds, the chain is
//     the same, and a second repair finds nothing.
//   diff: an image against itself is the same; A against B mirrors B against A; one byte
//     changed is named by exactly the chunks that hold it, or counted outside them.
// An input is a few knob bytes (which chunk, the new payload, which byte to change), then a
// firmware input as FirmwareInput.h reads it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "common/Error.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ChunkHeader.h"
#include "firmware/CrcRepair.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageDiff.h"
#include "fuzz/FirmwareInput.h"
#include "fuzz/Require.h"
#include "fuzz/WorkbenchKnobs.h"

namespace {

using namespace velmora;
using firmware::ChunkEntry;
using firmware::Image;
using fuzz::Require;

std::span<const std::uint8_t> BytesOf(const Image& image) {
    return std::span(image.ImageBuffer).first(image.ImageLength);
}

std::vector<std::uint32_t> Offsets(const std::vector<ChunkEntry>& chain) {
    std::vector<std::uint32_t> offsets;
    for (const ChunkEntry& entry : chain) offsets.push_back(entry.offset);
    return offsets;
}

// The same chain: the same chunks at the same offsets with the same names.
bool SameChain(const std::vector<ChunkEntry>& a, const std::vector<ChunkEntry>& b) {
    return Offsets(a) == Offsets(b) &&
           std::ranges::equal(
               a, b, {}, [](const ChunkEntry& e) { return e.header.Name; },
               [](const ChunkEntry& e) { return e.header.Name; });
}

// Whether bytes `begin` .. `end` of `after` are those of `before` (both long enough).
bool Kept(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
          std::uint64_t begin, std::uint64_t end) {
    return begin >= end || std::ranges::equal(before.subspan(begin, end - begin),
                                              after.subspan(begin, end - begin));
}

bool AllErased(std::span<const std::uint8_t> bytes, std::uint64_t begin, std::uint64_t end) {
    static const std::vector<std::uint8_t> erased(firmware::ImageCapacity, 0xFF);
    return begin >= end || std::memcmp(bytes.data() + begin, erased.data(), end - begin) == 0;
}

void CheckRepair(const Image& image, const std::vector<ChunkEntry>& chain, Image& scratch) {
    firmware::RepairedCrcs repaired;
    try {
        repaired = firmware::RepairCrcs(image);
    } catch (const Error&) {
        return;  // refused: the function computes, it writes nothing
    }
    Require(repaired.bytes.size() == image.ImageLength);
    Require(repaired.chunkCount == chain.size());
    // Between the repaired CRC fields (in file order) every byte is kept.
    std::vector<std::uint64_t> fields;
    for (const firmware::CrcRepair& repair : repaired.repairs) {
        Require(repair.stored != repair.repaired);
        fields.push_back(std::uint64_t{repair.offset} + firmware::kChunkCrcAt);
    }
    std::ranges::sort(fields);
    std::uint64_t from = 0;
    for (const std::uint64_t field : fields) {
        Require(Kept(BytesOf(image), repaired.bytes, from, field));
        from = field + 4;
    }
    Require(Kept(BytesOf(image), repaired.bytes, from, image.ImageLength));
    firmware::LoadImageBytes(scratch, repaired.bytes);
    const std::vector<ChunkEntry> after = firmware::ChunkChain(scratch);
    Require(SameChain(chain, after));
    for (const ChunkEntry& entry : after) Require(entry.crcOk || !entry.computedCrc);
    Require(firmware::RepairCrcs(scratch).repairs.empty());
}

void CheckReplace(const Image& image, const std::vector<ChunkEntry>& chain,
                  const fuzz::WorkbenchKnobs& knobs, Image& scratch) {
    if (chain.empty()) return;
    const ChunkEntry& chunk = chain[knobs.chunk % chain.size()];
    const std::vector<std::uint8_t> payload = knobs.Payload();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = firmware::ImageWithChunkPayload(image, chain, chunk, payload, knobs.growOver);
    } catch (const Error&) {
        return;
    }
    const std::span<const std::uint8_t> before = BytesOf(image);
    const std::uint64_t size = before.size();
    const std::uint64_t at = chunk.offset;
    const std::uint64_t payloadAt = at + firmware::kChunkHeaderSize;
    const std::uint64_t newEnd = payloadAt + payload.size();
    const std::uint64_t next =
        chunk.header.Offset != 0 ? at + chunk.header.Offset : firmware::ImageCapacity;
    Require(newEnd <= next && newEnd <= firmware::ImageCapacity);
    Require(bytes.size() == std::max(size, newEnd));
    // The chunk's own old bytes, as far as the file and the next chunk go.
    const std::uint64_t oldEnd = std::min(
        {std::max(firmware::ChunkEnd(chunk.offset, chunk.header.Length), payloadAt), next, size});
    // Before the chunk, and its Id, Offset and texts: kept (a header the file cut short is
    // completed with the zero bytes it read as).
    Require(Kept(before, bytes, 0, at + firmware::kChunkLengthAt));
    Require(Kept(before, bytes, at + firmware::kChunkOffsetAt,
                 std::min(at + firmware::kChunkCrcAt, size)));
    Require(Kept(before, bytes, at + firmware::kChunkNameAt, std::min(payloadAt, size)));
    const std::uint64_t cut = std::max(size, at + firmware::kChunkNameAt);
    Require(cut >= payloadAt || std::ranges::all_of(std::span(bytes).subspan(cut, payloadAt - cut),
                                                    [](std::uint8_t b) { return b == 0; }));
    // The payload, read back as given; erased flash where it grew over bytes of the file.
    Require(std::ranges::equal(std::span(bytes).subspan(payloadAt, payload.size()), payload));
    if (knobs.growOver == firmware::GrowOver::ErasedFlash) {
        Require(AllErased(before, oldEnd, std::min(newEnd, size)));
    }
    // Freed bytes erased up to the old end, never past the next chunk; the rest kept.
    Require(AllErased(bytes, newEnd, oldEnd));
    Require(Kept(before, bytes, std::max(newEnd, oldEnd), size));
    firmware::LoadImageBytes(scratch, bytes);
    const std::vector<ChunkEntry> after = firmware::ChunkChain(scratch);
    Require(SameChain(chain, after));
    const auto changed = std::ranges::find(after, chunk.offset, &ChunkEntry::offset);
    Require(changed->header.Length == firmware::kChunkCoveredHeaderSize + payload.size());
    Require(changed->crcOk);
    Require(firmware::ChunkBytes(scratch, *changed, firmware::ChunkPart::Payload) == payload);
}

// Whether the chunk spans `at` as diff sees it: its header, and its Length as far as the file
// goes.
bool Spans(const ChunkEntry& entry, std::uint64_t at) {
    return at >= entry.offset &&
           at < std::max(firmware::ChunkEnd(entry.offset, entry.header.Length),
                         std::uint64_t{entry.offset} + firmware::kChunkHeaderSize);
}

void CheckDiff(const Image& image, const std::vector<ChunkEntry>& chain,
               const fuzz::WorkbenchKnobs& knobs, Image& changed) {
    Require(firmware::DiffImages(image, image).Same());
    if (image.ImageLength == 0) return;
    firmware::LoadImageBytes(changed, BytesOf(image));
    const std::uint32_t at = knobs.changeAt % image.ImageLength;
    changed.ImageBuffer[at] ^= knobs.changeBy;
    const firmware::ImageDiff ab = firmware::DiffImages(image, changed);
    const firmware::ImageDiff ba = firmware::DiffImages(changed, image);
    Require(!ab.Same());
    Require(ab.outsideBytesDiffer == ba.outsideBytesDiffer);
    Require(ab.chunks.size() == ba.chunks.size());
    for (std::size_t i = 0; i < ab.chunks.size(); ++i) {
        const firmware::ChunkDiff& x = ab.chunks[i];
        const firmware::ChunkDiff& y = ba.chunks[i];
        Require(x.offset == y.offset && x.fields == y.fields &&
                x.payloadBytesDiffer == y.payloadBytesDiffer &&
                x.firstDifference == y.firstDifference);
        using enum firmware::ChunkDifference;
        Require(x.status == (y.status == OnlyA ? OnlyB : y.status == OnlyB ? OnlyA : y.status));
    }
    // Where the chain is the same in both, exactly the chunks that span the byte differ, and
    // a byte no chunk spans is counted outside them.
    if (!SameChain(chain, firmware::ChunkChain(changed))) return;
    bool spanned = false;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const bool spans = Spans(chain[i], at);
        spanned = spanned || spans;
        Require(ab.chunks[i].offset == chain[i].offset);
        Require((ab.chunks[i].status == firmware::ChunkDifference::Changed) == spans);
    }
    Require(ab.outsideBytesDiffer == (spanned ? 0u : 1u));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (input.size() < fuzz::kWorkbenchKnobBytes) return 0;
    const fuzz::WorkbenchKnobs knobs = fuzz::WorkbenchKnobs::Of(input);
    static std::vector<std::uint8_t> file;
    fuzz::FirmwareFileOf(input.subspan(fuzz::kWorkbenchKnobBytes), file);
    static Image image;
    static Image scratch;
    try {
        firmware::LoadImageBytes(image, file);
    } catch (const Error&) {
        return 0;
    }
    image.CurrentFirmwareFile = "fuzzed.bin";
    const std::vector<ChunkEntry> chain = firmware::ChunkChain(image);
    CheckRepair(image, chain, scratch);
    CheckReplace(image, chain, knobs, scratch);
    CheckDiff(image, chain, knobs, scratch);
    return 0;
}
