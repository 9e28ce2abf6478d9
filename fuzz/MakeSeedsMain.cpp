// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-fuzz-seeds SAMPLE_DIR OUT_DIR SMALL_STILL...: writes the seed corpus of each
// harness into OUT_DIR/<harness>/, made from the sample firmware images, the logos cut out
// of them and the small test stills. Small seeds keep the fuzzers fast: the firmware seeds
// are sparse inputs that hold only what the engine reads at fixed places (FirmwareInput.h),
// and chains packed into a few hundred bytes.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "brandgui/BrandMarks.h"
#include "brandgui/GuiDetection.h"
#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoTargets.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ChunkWalk.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"
#include "fuzz/FirmwareInput.h"
#include "fuzz/WorkbenchKnobs.h"
#include "payloads/EmbeddedResources.h"

namespace {

using namespace velmora;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kFamilies[] = {"alpha", "beta", "gamma", "delta", "epsilon"};
constexpr std::uint32_t kHeaderOnlyLength = firmware::kChunkHeaderSize - firmware::kChunkNameAt;
constexpr std::size_t kResourceImageFront = 160;

struct Place {
    std::uint32_t at;
    std::uint32_t size;
};

// Every chunk header either walk visits.
std::vector<std::uint32_t> ChunkPositions(const firmware::Image& image) {
    std::vector<std::uint32_t> positions = firmware::ChunkWalk(image);
    for (const std::uint32_t at : firmware::ChunkWalk(image, firmware::WalkEnd::AtLastChunk)) {
        positions.push_back(at);
    }
    std::ranges::sort(positions);
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// The bytes outside chunk headers that decide what the engine shows: the family stamps,
// the brand marks and the logo markers.
std::vector<Place> StampPlaces() {
    std::vector<Place> places;
    for (const firmware::FamilyRule& rule : firmware::kFamilyRules) {
        std::vector<firmware::BytesAt> tests(rule.imageTests.begin(),
                                             rule.imageTests.begin() + rule.imageTestCount);
        if (rule.signatureTest) tests.push_back(*rule.signatureTest);
        for (const firmware::BytesAt& place : tests) {
            places.push_back({place.at, static_cast<std::uint32_t>(place.bytes.size())});
        }
    }
    for (const brandgui::BrandMark& mark : brandgui::kBrandMarks)
        places.push_back({mark.place.at, 3});
    places.push_back({brandgui::kFtePreviewHideMark.place.at, 3});
    for (const decoder::LogoTarget& target : decoder::kLogoTargets) {
        places.push_back(
            {target.markerAt(), static_cast<std::uint32_t>(decoder::kLogoMarker.size())});
    }
    return places;
}

std::span<const std::uint8_t> BytesAt(const firmware::Image& image, std::uint32_t at,
                                      std::uint32_t size) {
    const std::uint32_t end = std::min<std::uint32_t>(at + size, image.ImageLength);
    return at < end ? std::span(image.ImageBuffer).subspan(at, end - at)
                    : std::span<const std::uint8_t>{};
}

// A header cut down to itself: Length covers its own 112 bytes and the CRC holds for them.
Bytes HeaderOnly(const firmware::Image& image, std::uint32_t at, std::uint32_t offset) {
    Bytes header(image.ImageBuffer.begin() + at,
                 image.ImageBuffer.begin() + at + firmware::kChunkHeaderSize);
    WriteBigEndian(header, firmware::kChunkLengthAt, kHeaderOnlyLength);
    WriteBigEndian(header, firmware::kChunkOffsetAt, offset);
    WriteBigEndian(header, firmware::kChunkCrcAt,
                   firmware::CrcOf(std::span(header).subspan(firmware::kChunkNameAt)));
    return header;
}

void Write(const std::filesystem::path& dir, const std::string& name,
           std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(dir);
    WriteFileBytes((dir / name).string(), bytes, 0644);
}

// Per sample: its chunk headers and stamps at their places, every chunk cut down to its
// header (so its CRC holds without the chunk's data, which would make each input cost a
// pass over 2 MiB), the same headers packed one after the other as a small file, and its
// first kilobyte as a file; each with its name.
std::vector<std::pair<std::string, Bytes>> FirmwareInputs(const firmware::Image& image,
                                                          const std::string& family) {
    const std::vector<std::uint32_t> positions = ChunkPositions(image);
    std::vector<Bytes> headers;
    Bytes packed;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        headers.push_back(
            HeaderOnly(image, positions[i],
                       firmware::ReadBE32(image, positions[i] + firmware::kChunkOffsetAt)));
        const Bytes packedHeader = HeaderOnly(
            image, positions[i], i + 1 < positions.size() ? firmware::kChunkHeaderSize : 0);
        packed.insert(packed.end(), packedHeader.begin(), packedHeader.end());
    }
    std::vector<fuzz::FileRegion> regions;
    for (const Place& place : StampPlaces())
        regions.push_back({place.at, BytesAt(image, place.at, place.size)});
    for (std::size_t i = 0; i < positions.size(); ++i)
        regions.push_back({positions[i], headers[i]});

    return {{family + "-headers", fuzz::SparseInput(image.ImageLength, regions)},
            {family + "-packed", fuzz::RawInput(packed)},
            {family + "-front", fuzz::RawInput(BytesAt(image, 0, 1024))}};
}

// Chains as the workbench's tests craft them, as raw inputs of a few kilobytes: chunks whose
// headers overlap at every distance up to a header's chain fields, chunks a few bytes apart
// each covering the rest of the file, a chunk that reaches into the next one, and a chunk
// outside the chain behind the last one.
std::vector<std::pair<std::string, Bytes>> CraftedChains() {
    constexpr std::uint32_t kSize = 4096;
    const auto chain = [](std::uint32_t size, std::initializer_list<std::uint32_t> offsets,
                          std::uint32_t coverEnd) {
        Bytes file(size, 0xFF);
        for (std::uint32_t i = 0; i < size; i += 3) file[i] = static_cast<std::uint8_t>(i);
        const std::vector<std::uint32_t> at(offsets);
        for (std::size_t i = 0; i < at.size(); ++i) {
            const std::uint32_t next = i + 1 < at.size() ? at[i + 1] - at[i] : 0;
            WriteBigEndian(file, at[i] + firmware::kChunkLengthAt, coverEnd - at[i] - 16);
            WriteBigEndian(file, at[i] + firmware::kChunkOffsetAt, next);
        }
        return file;
    };
    std::vector<std::pair<std::string, Bytes>> inputs;
    for (std::uint32_t distance = 4; distance <= 32; distance += 4) {
        inputs.push_back({"overlapping-headers-" + std::to_string(distance),
                          fuzz::RawInput(chain(kSize, {0, distance}, 0x800))});
    }
    for (const std::uint32_t step : {16u, 128u}) {
        Bytes dense(kSize, 0x5A);
        for (std::uint32_t at = 0; at + 16 < kSize; at += step) {
            WriteBigEndian(dense, at + firmware::kChunkLengthAt, kSize - at - 16);
            WriteBigEndian(dense, at + firmware::kChunkOffsetAt, at + step + 16 < kSize ? step : 0);
        }
        inputs.push_back({"dense-every-" + std::to_string(step), fuzz::RawInput(dense)});
    }
    inputs.push_back(
        {"reaching-into-the-next", fuzz::RawInput(chain(kSize, {0, 0x400, 0x800}, 0x900))});
    Bytes outside = chain(kSize, {0, 0x400}, 0x600);
    std::fill(outside.begin() + 0x600, outside.end(), 0xFF);
    WriteBigEndian(outside, 0xC00 + firmware::kChunkLengthAt, 0x100);
    inputs.push_back({"a-chunk-outside-the-chain", fuzz::RawInput(outside)});
    return inputs;
}

// The knobs each workbench seed is tried with: a short and a long payload for the first,
// the second and the last chunks, growing over anything or over erased flash only, and a
// byte to change in a header, in a payload and far on.
constexpr fuzz::WorkbenchKnobs kSeedKnobs[] = {
    {0, 100, 0x5A, firmware::GrowOver::ErasedFlash, 0x10, 1},
    {1, 0x3000, 0x00, firmware::GrowOver::ErasedFlash, 0x408, 0x80},
    {255, 0x10000, 0xFF, firmware::GrowOver::Anything, 0x100200, 0x20},
};

// The logos as the view cuts them out of the first sample whose GUI layout carries each.
void DecoderSeeds(const std::vector<firmware::Image>& samples, const std::filesystem::path& dir) {
    for (const decoder::LogoTarget& target : decoder::kLogoTargets) {
        const auto carrier = std::ranges::find_if(samples, [&](const firmware::Image& image) {
            return firmware::UsesLayout(image, target.layout);
        });
        if (carrier == samples.end())
            throw Error("No sample carries the " + std::string(target.chunkName));
        const std::string family = kFamilies[carrier - samples.begin()];
        Write(dir, std::string(target.chunkName) + "-" + family,
              decoder::CutLogo(*carrier, target));
    }
}

// Each carried resource asked for by its type and name, with its image's size and first
// bytes; and once by a name in lower case.
void ResourceSeeds(const std::filesystem::path& dir) {
    for (const payloads::ResourceImage& resource : payloads::EmbeddedResources()) {
        for (const bool lower : {false, true}) {
            Bytes input;
            for (const std::string_view text : {resource.type, resource.name}) {
                input.push_back(static_cast<std::uint8_t>(text.size()));
                for (const char c : text) {
                    input.push_back(static_cast<std::uint8_t>(lower ? std::tolower(c) : c));
                }
            }
            const auto size = static_cast<std::uint32_t>(resource.image.size());
            for (int shift = 16; shift >= 0; shift -= 8)
                input.push_back(static_cast<std::uint8_t>(size >> shift));
            const auto front =
                resource.image.first(std::min(kResourceImageFront, resource.image.size()));
            input.insert(input.end(), front.begin(), front.end());
            Write(dir, std::string(resource.name) + (lower ? "-lower" : ""), input);
        }
    }
}

// The knobs of each seed of the changes harness (ChangesFuzz.cpp): a carried GUI of each
// layout, and a picture for each logo that fits its window, one that fills it and one that
// does not fit.
const Bytes kChangeKnobs[] = {
    {0, 0, 0x03, 0xE8},
    {5, 1, 0x7F, 0x3C},
    {8, 2, 0xD2, 0xF0},
};

void WithKnobs(const std::filesystem::path& dir, const std::string& name, const Bytes& knobs,
               const Bytes& input) {
    Bytes seed = knobs;
    seed.insert(seed.end(), input.begin(), input.end());
    Write(dir, name, seed);
}

// The writer's inputs (WriterFuzz.cpp): a change and a replacement of a file that is there
// and of one that is not, without a fault and with each step failing once, a write cut
// short, and a file system without unnamed files.
void WriterSeeds(const std::filesystem::path& dir) {
    struct Seed {
        std::string name;
        Bytes faults;
    };
    const std::vector<Seed> seeds = {
        {"clean", {}},
        {"no-unnamed-file", {0, 0, 6}},
        {"write-fails", {1, 0, 2}},
        {"short-write", {1, 0, 0xF0}},
        {"flush-fails", {2, 0, 1}},
        {"rename-fails", {3, 0, 1}},
    };
    const std::string old = "the old content of the firmware file";
    const std::string fresh = "the new content, a little longer than the old one was";
    for (const Seed& seed : seeds) {
        for (const unsigned how : {0u, 1u, 2u, 3u}) {
            Bytes input{static_cast<std::uint8_t>(how),
                        static_cast<std::uint8_t>(seed.faults.size() / 3)};
            input.insert(input.end(), seed.faults.begin(), seed.faults.end());
            input.push_back(0);
            input.push_back(static_cast<std::uint8_t>(old.size()));
            input.insert(input.end(), old.begin(), old.end());
            input.insert(input.end(), fresh.begin(), fresh.end());
            Write(dir, seed.name + "-" + std::to_string(how), input);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: velmora-fuzz-seeds SAMPLE_DIR OUT_DIR SMALL_STILL...\n";
        return 2;
    }
    const std::filesystem::path sampleDir = argv[1];
    const std::filesystem::path outDir = argv[2];
    try {
        std::filesystem::remove_all(outDir);
        std::vector<firmware::Image> samples(std::size(kFamilies));
        std::vector<std::pair<std::string, Bytes>> firmwareInputs;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            firmware::LoadImage(samples[i],
                                (sampleDir / (std::string(kFamilies[i]) + ".bin")).string());
            for (auto& named : FirmwareInputs(samples[i], kFamilies[i])) {
                Write(outDir / "firmware", named.first, named.second);
                firmwareInputs.push_back(std::move(named));
            }
        }
        std::vector<std::pair<std::string, Bytes>> chains = CraftedChains();
        chains.insert(chains.end(), firmwareInputs.begin(), firmwareInputs.end());
        for (const auto& [name, input] : chains) {
            for (std::size_t k = 0; k < std::size(kSeedKnobs); ++k) {
                WithKnobs(outDir / "workbench", name + "-" + std::to_string(k),
                          kSeedKnobs[k].Bytes(), input);
            }
        }
        for (const auto& [name, input] : firmwareInputs) {
            for (std::size_t k = 0; k < std::size(kChangeKnobs); ++k) {
                WithKnobs(outDir / "changes", name + "-" + std::to_string(k), kChangeKnobs[k],
                          input);
            }
        }
        DecoderSeeds(samples, outDir / "decoder");
        for (int i = 3; i < argc; ++i) {
            const std::filesystem::path still = argv[i];
            Write(outDir / "decoder", still.filename().string(), ReadFileBytes(still.string()));
        }
        ResourceSeeds(outDir / "resources");
        WriterSeeds(outDir / "writer");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora-fuzz-seeds: " << error.what() << '\n';
        return 1;
    }
}
