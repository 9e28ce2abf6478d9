// SPDX-License-Identifier: GPL-3.0-or-later
#include "payloads/UnpackResource.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "scratch/ScopedScratchFile.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::payloads {
namespace {

void RequireRoomFor(const ResourceImage& resource, const ResourcePiece& piece) {
    // Widened before adding, because a 32-bit sum could wrap: offset 0xFFFFFFFF plus length 2
    // would come out as 1 and pass. A piece that ends exactly at the image's end is accepted.
    const std::uint64_t end = std::uint64_t{piece.offset} + piece.length;
    if (end > resource.image.size()) {
        throw Error("Resource " + std::string(resource.name) + " holds " +
                    std::to_string(resource.image.size()) + " bytes, too few for " +
                    std::string(piece.target) + " (" + std::to_string(piece.length) +
                    " bytes from byte " + std::to_string(piece.offset) + ")");
    }
}

// Writes the scratch file `name`, spelled exactly so, as a new file renamed into place.
std::string PlaceScratchFile(const scratch::Scratch& scratch, std::string_view name,
                             std::span<const std::uint8_t> bytes, mode_t mode) {
    // This comes first because it also checks the name, before the name becomes part of a path. No
    // separator is added below, so Dir() has to end with one.
    RemoveOtherSpellings(scratch, name);
    const std::string path = scratch.Dir() + std::string(name);
    ReplaceFile(path, bytes, mode, ExistingFile::Replace);
    return path;
}

}  // namespace

void RemoveOtherSpellings(const scratch::Scratch& scratch, std::string_view name) {
    scratch.Path(name);  // refuses a name that is no plain file name
    const std::string directory = scratch.Dir();
    // Names are collected first and deleted after the listing, since removing entries during a
    // directory iteration leaves it open what the iteration still reports.
    std::vector<std::string> others;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (entry != name && EqualsIgnoringAsciiCase(entry, name)) others.push_back(entry);
    }
    // An error in opening or advancing ends the loop just as the last entry does; only this check
    // tells the two apart, and nothing has been deleted yet.
    if (error) {
        throw Error("Cannot list the scratch directory " + directory + ": " + error.message());
    }
    for (const std::string& other : others) {
        const std::string path = directory + other;
        // An entry that has vanished in the meantime is as good as deleted. A folder makes unlink
        // fail and so raises the error.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            throw Error("Cannot remove " + path + ": " + std::strerror(errno));
        }
    }
}

void UnpackResourcePieces(const scratch::Scratch& scratch, std::span<const ResourceImage> resources,
                          std::string_view name, std::string_view firstScratch,
                          std::span<const ResourcePiece> pieces) {
    const ResourceImage& resource = RequireResource(resources, name);
    // All pieces are checked before the first write, so a last piece that does not fit leaves no
    // earlier ones behind.
    for (const ResourcePiece& piece : pieces) RequireRoomFor(resource, piece);

    // Every piece is read back from this file, so it has to last until the loop ends, and no piece
    // may have firstScratch as its target: later pieces would then be cut from the wrong bytes.
    const scratch::ScopedScratchFile copy(
        PlaceScratchFile(scratch, firstScratch, resource.image, 0600));
    for (const ResourcePiece& piece : pieces) {
        const auto bytes = ReadFileRange(copy.path(), piece.offset, piece.length);
        PlaceScratchFile(scratch, piece.target, bytes, piece.mode);
    }
}

void UnpackResource(const scratch::Scratch& scratch, std::span<const ResourceImage> resources,
                    std::string_view name, std::string_view firstScratch, std::string_view target,
                    std::uint32_t count) {
    // The offset skips the prefix, so a count of 89,088 needs an image of at least 89,184 bytes.
    const ResourcePiece piece{target, kResourcePrefixSize, count};
    UnpackResourcePieces(scratch, resources, name, firstScratch, std::span(&piece, 1));
}

}  // namespace velmora::payloads
