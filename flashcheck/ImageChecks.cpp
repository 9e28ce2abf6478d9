// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashcheck/ImageChecks.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/TextEscape.h"
#include "decoder/LogoTargets.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageLayout.h"

namespace velmora::flashcheck {
namespace {

using firmware::ChunkEntry;
using firmware::OffsetHex;

// "maincode at 0x00010000", the chunk as the messages name it.
std::string ChunkAt(const ChunkEntry& entry) {
    // The name comes from the image's own bytes, so it goes through PrintableText before it enters
    // a message.
    return "\"" + PrintableText(entry.header.Name) + "\" at " + OffsetHex(entry.offset);
}

// Only 1 takes the singular: "1 byte", but "0 bytes" and "2 bytes". The words may carry a verb, as
// in "CRC is" and "CRCs are".
std::string Count(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

// The texts joined by "; ", the first `shown` of them and how many more there are.
std::string Listed(const std::vector<std::string>& texts, std::size_t shown = 4) {
    std::string list;
    for (std::size_t i = 0; i < texts.size() && i < shown; ++i) {
        list += (i == 0 ? "" : "; ") + texts[i];
    }
    // Six texts with `shown` 4 end in "; and 2 more"; exactly four get no such ending.
    if (texts.size() > shown) list += "; and " + std::to_string(texts.size() - shown) + " more";
    return list;
}

FlashCheck Passed(std::string_view name, std::string why) {
    return {std::string(name), true, std::move(why)};
}

FlashCheck Failed(std::string_view name, std::string why) {
    return {std::string(name), false, std::move(why)};
}

// Where the chunk ends in the file (one past its last byte), as its Length says.
std::uint64_t EndOf(const ChunkEntry& entry) {
    return firmware::ChunkEnd(entry.offset, entry.header.Length);
}

// Finds the chunk that starts exactly at `at`; one that merely covers that position doesn't count.
// The pointer leads into the caller's chain and is null when no chunk starts there.
const ChunkEntry* ChunkOf(std::span<const ChunkEntry> chain, std::uint32_t at) {
    const auto found =
        std::ranges::find_if(chain, [at](const ChunkEntry& entry) { return entry.offset == at; });
    return found == chain.end() ? nullptr : &*found;
}

// The rules Sw finds for the image, the image cut as Sw cuts it and its front read as the
// signature.
std::vector<const firmware::FamilyRule*> FamilyRules(const firmware::Image& image) {
    // The cut is made on a copy, because the caller's image is const and the signature below is
    // still read from the uncut bytes.
    firmware::Image cut;
    firmware::LoadImageBytes(cut, std::span(image.ImageBuffer).first(image.ImageLength));
    firmware::CutToSwLength(cut);
    // A file shorter than the signature gives only the bytes it has, so nothing behind its end in
    // the buffer is taken for signature.
    const std::size_t signatureSize =
        std::min<std::size_t>(image.ImageLength, firmware::kFirmwareSignatureSize);
    return firmware::RulesThatHold(cut, std::span(image.ImageBuffer).first(signatureSize));
}

// The family a user knows the rules by: the first message among them.
std::string FamilyName(std::span<const firmware::FamilyRule* const> rules) {
    // Rules without a message can hold as well; they are passed over here, and a list made up only
    // of them gets the second fallback text below.
    for (const firmware::FamilyRule* rule : rules) {
        if (!rule->message.empty()) return std::string(rule->message);
    }
    return rules.empty() ? "no firmware family" : "a firmware without a family name";
}

// A run of bytes at `begin` .. `end` that changed where they must not.
struct ChangedRun {
    // The end is exclusive: a single changed byte at 0x100 is begin 0x100, end 0x101.
    std::uint64_t begin;
    std::uint64_t end;
};

std::string RunText(const ChangedRun& run) {
    // One byte is told by its offset alone. A longer run is told by its first and last byte, hence
    // the `end - 1`: begin 0x100 and end 0x104 give "0x00000100 .. 0x00000103 (4 bytes)".
    if (run.end - run.begin == 1) return OffsetHex(run.begin);
    return OffsetHex(run.begin) + " .. " + OffsetHex(run.end - 1) + " (" +
           Count(run.end - run.begin, "byte", "bytes") + ")";
}

}  // namespace

// Asking both images keeps a layout in view when the change itself made the image stop, or start,
// using it.
bool UsedByEither(const firmware::Image& image, const firmware::Image& original,
                  firmware::Layout layout) {
    return firmware::UsesLayout(image, layout) || firmware::UsesLayout(original, layout);
}

// Relies on the CRCs that the chain walk already stored in each entry and computes none itself.
FlashCheck CrcCheck(std::span<const ChunkEntry> chain) {
    std::vector<std::string> wrong;
    for (const ChunkEntry& entry : chain) {
        if (entry.crcOk) continue;
        // An entry without a computed CRC has no value to set against the stored one, so its
        // message tells of the file's end instead.
        wrong.push_back(entry.computedCrc
                            ? ChunkAt(entry) + " stores CRC " + firmware::CrcHex(entry.header.CRC) +
                                  ", its bytes give " + firmware::CrcHex(*entry.computedCrc)
                            : ChunkAt(entry) + " runs past the end of the file");
    }
    // Without this an empty chain, which has no wrong CRC, would pass.
    if (chain.empty()) return Failed(kCrcCheck, "the file holds no chunk");
    if (wrong.empty()) {
        return Passed(kCrcCheck, "every CRC of the chain's " +
                                     Count(chain.size(), "chunk", "chunks") + " matches");
    }
    return Failed(kCrcCheck, Count(wrong.size(), "CRC is", "CRCs are") +
                                 " wrong: " + Listed(wrong) +
                                 " (fixcrc repairs them, once the dump is known to be read well)");
}

// Collects the faults of the whole chain before answering, so one message can tell several. The
// early return for an empty chain is also what allows `chain.back()` below.
FlashCheck ChainCheck(const firmware::Image& image, std::span<const ChunkEntry> chain,
                      std::span<const ChunkEntry> originalChain) {
    if (chain.empty()) return Failed(kChainCheck, "the file holds no chunk");
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const ChunkEntry& entry = chain[i];
        // A chunk gets at most one of these two faults, and the end of the file is tested first.
        // Touching is allowed in both: with the next chunk at 0x3000, an end of 0x3000 is fine and
        // 0x3001 is a fault.
        if (EndOf(entry) > image.ImageLength) {
            faults.push_back(ChunkAt(entry) + " runs past the end of the file (Length " +
                             std::to_string(entry.header.Length) + ", the file ends at " +
                             OffsetHex(image.ImageLength) + ")");
        } else if (i + 1 < chain.size() && EndOf(entry) > chain[i + 1].offset) {
            faults.push_back(ChunkAt(entry) + " runs into the next chunk, at " +
                             OffsetHex(chain[i + 1].offset));
        }
    }
    const ChunkEntry& last = chain.back();
    // The last entry is where the walk stopped. Only an Offset of 0 ends a chain on purpose; any
    // other value means there was a further chunk to go to that the walk did not reach.
    if (last.header.Offset != 0) {
        faults.push_back("the chain breaks off after " + ChunkAt(last) + ": its Offset " +
                         OffsetHex(last.header.Offset) + " points past the file");
    }
    // Catches a chain that is sound in itself but ends early or late, for instance because an
    // Offset was set to 0 too soon.
    if (!originalChain.empty() && last.offset != originalChain.back().offset) {
        faults.push_back("the chain ends with " + ChunkAt(last) + ", the original's with " +
                         ChunkAt(originalChain.back()));
    }
    if (faults.empty()) {
        return Passed(kChainCheck, "the chain of " + Count(chain.size(), "chunk", "chunks") +
                                       " is whole and ends with " + ChunkAt(last) +
                                       ", as the original's does");
    }
    return Failed(kChainCheck, Listed(faults));
}

FlashCheck SizeCheck(const firmware::Image& image, const firmware::Image& original) {
    const std::string size = Count(original.ImageLength, "byte", "bytes");
    if (image.ImageLength == original.ImageLength) {
        return Passed(kSizeCheck, "the file has the original's size, " + size);
    }
    return Failed(kSizeCheck,
                  "the file has " + Count(image.ImageLength, "byte", "bytes") +
                      ", the original (the size of the flash) " + size + ": the file is " +
                      (image.ImageLength < original.ImageLength ? "cut short" : "too long"));
}

// The ranges compared come from the original's chain, not the image's, so an image with a changed
// Length or Offset cannot shrink or shift what is compared.
FlashCheck StartupCheck(const firmware::Image& image, const firmware::Image& original,
                        std::span<const ChunkEntry> originalChain) {
    std::vector<std::string> kept;
    std::vector<std::string> faults;
    for (const std::uint32_t at : {firmware::kBootloaderChunkAt, firmware::kMainCodeChunkAt}) {
        const ChunkEntry* chunk = ChunkOf(originalChain, at);
        if (chunk == nullptr) {
            faults.push_back("the original has no chunk at " + OffsetHex(at));
            continue;
        }
        // A Length in the original may reach past its own file; the comparison then stops at the
        // last byte the original has.
        const std::uint64_t end = std::min<std::uint64_t>(EndOf(*chunk), original.ImageLength);
        const auto ours = std::span(image.ImageBuffer).first(image.ImageLength);
        const auto theirs = std::span(original.ImageBuffer).subspan(at, end - at);
        // This must precede the subspan below, which needs `end` to lie within the image.
        if (ours.size() < end) {
            faults.push_back(ChunkAt(*chunk) + " is cut: the file ends at " +
                             OffsetHex(image.ImageLength));
            continue;
        }
        const auto mine = ours.subspan(at, end - at);
        // Both spans have the same length here, so reaching the end of one means that all bytes
        // are equal.
        const auto differs = std::ranges::mismatch(mine, theirs);
        if (differs.in1 == mine.end()) {
            kept.push_back(ChunkAt(*chunk));
            continue;
        }
        std::size_t count = 0;
        // Each comparison adds 0 or 1, so this counts all differing bytes, while the mismatch
        // above gives only the first.
        for (std::size_t i = 0; i < mine.size(); ++i) count += mine[i] != theirs[i];
        faults.push_back(ChunkAt(*chunk) + " differs from the original's in " +
                         Count(count, "byte", "bytes") + ", the first at " +
                         OffsetHex(at + static_cast<std::uint64_t>(differs.in1 - mine.begin())));
    }
    // Each of the two passes adds to either `kept` or `faults`, so with no faults `kept` holds
    // exactly the two entries used here.
    if (faults.empty()) {
        return Passed(kStartupCheck,
                      kept[0] + " and " + kept[1] + " are byte for byte the original's");
    }
    return Failed(kStartupCheck,
                  Listed(faults) +
                      ": the receiver starts from them and may not start again; take them "
                      "from the original");
}

FlashCheck FamilyCheck(const firmware::Image& image, const firmware::Image& original) {
    const auto ours = FamilyRules(image);
    const auto theirs = FamilyRules(original);
    // Tested before the comparison, since two images without any rule would compare equal and
    // pass.
    if (theirs.empty()) {
        return Failed(kFamilyCheck, "the original is recognised as no firmware family");
    }
    // Compares the lists of rules, by address and in order, not the family names: a rule gained or
    // lost fails the check even where the name stays the same.
    if (ours == theirs) {
        return Passed(kFamilyCheck, "recognised as " + FamilyName(ours) + ", as the original");
    }
    return Failed(kFamilyCheck, "recognised as " + FamilyName(ours) + ", the original as " +
                                    FamilyName(theirs) +
                                    ": the marks its family is told by changed");
}

// Works in two steps: first each byte is marked with the kinds of place it lies in, then each
// changed byte is judged by its marks. Changes that remain are gathered into runs for the message.
FlashCheck OutsideChunksCheck(const firmware::Image& image, const firmware::Image& original,
                              std::span<const ChunkEntry> chain,
                              std::span<const ChunkEntry> originalChain) {
    // Only bytes both files have can be compared; a difference in length is left to SizeCheck.
    const std::size_t length = std::min(image.ImageLength, original.ImageLength);
    // What each byte is: inside a chunk of the image, where an original chunk lay, in a GUI
    // room or a logo's window (which an installation fills with zero bytes behind what it
    // writes), or none of these.
    enum Place : std::uint8_t { Free = 0, WasChunk = 1, GuiRoom = 2, InChunk = 4 };
    // The places are separate bits because they can overlap: a byte that lay in an original chunk
    // and in a GUI room carries 1 | 2 = 3.
    std::vector<std::uint8_t> places(length, Free);
    const auto mark = [&](std::uint64_t begin, std::uint64_t end, Place place) {
        // Bounded by `length`, as a chunk's Length or a room may reach past the file; a range that
        // begins behind it marks nothing.
        for (std::uint64_t at = begin; at < std::min<std::uint64_t>(end, length); ++at) {
            places[at] |= place;
        }
    };
    for (const ChunkEntry& entry : originalChain) mark(entry.offset, EndOf(entry), WasChunk);
    for (const firmware::GuiLayoutPlace& room : firmware::kGuiLayouts) {
        if (UsedByEither(image, original, room.layout)) {
            mark(room.chunkAt, std::uint64_t{room.chunkAt} + room.room, GuiRoom);
        }
    }
    // Logo windows share the GUI room's bit because the same two fill values, 0xFF and 0x00, are
    // accepted in both.
    for (const decoder::LogoTarget& target : decoder::kLogoTargets) {
        if (UsedByEither(image, original, target.layout)) {
            mark(target.payloadPosition, std::uint64_t{target.payloadPosition} + target.sizeLimit,
                 GuiRoom);
        }
    }
    for (const ChunkEntry& entry : chain) mark(entry.offset, EndOf(entry), InChunk);

    std::vector<ChangedRun> runs;
    std::size_t changed = 0;
    for (std::size_t at = 0; at < length; ++at) {
        const std::uint8_t now = image.ImageBuffer[at];
        // Being inside a chunk of the image outweighs the other marks: whatever changed there is
        // not this check's matter.
        if (places[at] & InChunk || now == original.ImageBuffer[at]) continue;
        // Where a chunk only used to lie, 0xFF is accepted but 0x00 is not; in a GUI room both
        // are. A byte with no mark counts as changed even if it became 0xFF.
        const bool erased = (places[at] & (WasChunk | GuiRoom) && now == 0xFF) ||
                            (places[at] & GuiRoom && now == 0x00);
        if (erased) continue;
        ++changed;
        // Bytes are visited in rising order, so only the last run can grow. Changes at 0x100,
        // 0x101 and 0x105 give the runs 0x100 to 0x102 and 0x105 to 0x106, ends exclusive, with
        // `changed` at 3.
        if (!runs.empty() && runs.back().end == at) {
            ++runs.back().end;
        } else {
            runs.push_back({at, at + 1});
        }
    }
    if (runs.empty()) {
        return Passed(kOutsideCheck,
                      "no byte outside the chunks changed, but for erased flash where a chunk "
                      "lay");
    }
    std::vector<std::string> texts;
    for (const ChangedRun& run : runs) texts.push_back(RunText(run));
    // The count covers all changed bytes, though only the first three runs are written out.
    return Failed(kOutsideCheck, Count(changed, "byte", "bytes") +
                                     " outside the chunks changed: " + Listed(texts, 3) +
                                     "; such bytes may hold the receiver's settings: take them "
                                     "from the original");
}

}  // namespace velmora::flashcheck
