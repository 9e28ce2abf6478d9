// SPDX-License-Identifier: GPL-3.0-or-later
// Resource images and the names asked of them: a lookup by type and name as `payload
// extract NAME` makes it in the carried table, and the same names and an arbitrary image
// through the lookup and the unpacking into the scratch directory that start-up (the decoder
// library) and every encoding (the encoder toolchain) run. The program only ever unpacks
// images it carries; arbitrary ones show that a short or odd image is refused whole.
//
// An input is:  1 byte n, n bytes  the type asked for
//               1 byte m, m bytes  the name asked for
//               3 bytes            the image's length, big-endian, taken modulo
//                                  kToolchainImageSize + 2 so that both sides of the
//                                  toolchain's size come up
//               the rest           the image's first bytes; zero bytes fill the rest
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/Mpeg2Decoder.h"
#include "fuzz/Require.h"
#include "logo/ToolchainImage.h"
#include "logo/UnpackToolchain.h"
#include "payloads/EmbeddedResources.h"
#include "payloads/ResourceImage.h"
#include "scratch/ScratchDirectory.h"

namespace {

using namespace velmora;
using fuzz::Require;

std::filesystem::path scratchDir;

// The harness's scratch directory, as a program decides it once where it starts.
scratch::Scratch Scratch() {
    return scratch::Scratch::Folder(scratchDir.string(), "the harness's");
}

std::string_view TextOf(std::span<const std::uint8_t>& input) {
    if (input.empty()) return {};
    const std::size_t size = std::min<std::size_t>(input[0], input.size() - 1);
    const std::string_view text(reinterpret_cast<const char*>(input.data() + 1), size);
    input = input.subspan(1 + size);
    return text;
}

std::vector<std::uint8_t> ImageOf(std::span<const std::uint8_t> input) {
    if (input.size() < 3) return {};
    const std::size_t declared =
        std::size_t{input[0]} << 16 | std::size_t{input[1]} << 8 | input[2];
    std::vector<std::uint8_t> image(declared % (logo::kToolchainImageSize + 2));
    const auto bytes = input.subspan(3);
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    return image;
}

bool Exists(const std::string& name) {
    struct stat status {};
    return ::lstat((scratchDir / name).c_str(), &status) == 0;
}

std::uint64_t SizeOf(const std::string& name) {
    return std::filesystem::file_size(scratchDir / name);
}

void Empty(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::filesystem::remove_all(entry.path());
    }
}

// The decoder library is the payload's first kDecoderLibrarySize bytes; a short image
// leaves nothing behind.
void UnpackDecoder(std::span<const payloads::ResourceImage> table, std::size_t imageSize) {
    const std::string library(decoder::Mpeg2Decoder::kLibraryFileName);
    const bool fits = imageSize >= payloads::kResourcePrefixSize + decoder::kDecoderLibrarySize;
    try {
        decoder::UnpackDecoderLibrary(Scratch(), table);
        Require(fits && SizeOf(library) == decoder::kDecoderLibrarySize);
    } catch (const Error&) {
        Require(!fits && !Exists(library));
    }
    Require(!Exists(std::string(decoder::kDecoderLibraryFirstScratch)));
}

// Every piece has exactly its length afterwards, and the whole-image copy is gone; a short
// image leaves nothing behind.
void UnpackToolchain(std::span<const payloads::ResourceImage> table, std::size_t imageSize) {
    const bool fits = imageSize >= logo::kToolchainImageSize;
    try {
        logo::UnpackToolchain(Scratch(), table);
        Require(fits);
    } catch (const Error&) {
        Require(!fits);
    }
    for (const logo::ToolchainPiece& piece : logo::kToolchainPieces) {
        const std::string name(piece.name);
        Require(fits ? SizeOf(name) == piece.length : !Exists(name));
    }
    Require(!Exists(std::string(logo::kToolchainCopy)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string dir = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
    Require(::mkdtemp(dir.data()) != nullptr);
    scratchDir = dir;
    std::atexit([] { std::filesystem::remove_all(scratchDir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    const std::string_view type = TextOf(input);
    const std::string_view name = TextOf(input);
    const std::vector<std::uint8_t> image = ImageOf(input);

    if (const payloads::ResourceImage* carried =
            payloads::FindResource(payloads::EmbeddedResources(), type, name)) {
        Require(carried->payload().size() + payloads::kResourcePrefixSize == carried->image.size());
    }

    // The carried names, each with the input's image.
    std::array<payloads::ResourceImage, 4> table{};
    std::ranges::transform(payloads::EmbeddedResources(), table.begin(),
                           [&](const payloads::ResourceImage& resource) {
                               return payloads::ResourceImage{resource.name, resource.type, image};
                           });
    if (const payloads::ResourceImage* found = payloads::FindResource(table, type, name)) {
        Require(found->payload().size() == (image.size() < payloads::kResourcePrefixSize
                                                ? 0
                                                : image.size() - payloads::kResourcePrefixSize));
    }
    UnpackDecoder(table, image.size());
    UnpackToolchain(table, image.size());
    Empty(scratchDir);
    return 0;
}
