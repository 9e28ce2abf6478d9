#include "payloads/UnpackResource.h"

#include <unistd.h>

#include <string>

#include "scratch/UPath.h"
#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::payloads {
namespace {

const ResourceImage& RequireResource(std::span<const ResourceImage> resources,
                                     std::string_view name) {
    const ResourceImage* resource = FindResource(resources, ResourceType, name);
    if (resource == nullptr) {
        throw Error("The program carries no resource \"" + std::string(name) + "\" of type " +
                    std::string(ResourceType));
    }
    return *resource;
}

void RequireRoomFor(const ResourceImage& resource, const ResourcePiece& piece) {
    const std::uint64_t end = std::uint64_t{piece.offset} + piece.length;
    if (end > resource.image.size()) {
        throw Error("Resource " + std::string(resource.name) + " holds " +
                    std::to_string(resource.image.size()) + " bytes, too few for " +
                    std::string(piece.target) + " (" + std::to_string(piece.length) +
                    " bytes from byte " + std::to_string(piece.offset) + ")");
    }
}

// Removes the intermediate copy of the resource however the unpacking ends.
class RemovedAtEnd {
  public:
    explicit RemovedAtEnd(std::string path) : path_(std::move(path)) {}
    ~RemovedAtEnd() { ::unlink(path_.c_str()); }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

  private:
    std::string path_;
};

}  // namespace

void UnpackResourcePieces(std::span<const ResourceImage> resources, std::string_view name,
                          std::string_view firstScratch, std::span<const ResourcePiece> pieces) {
    const ResourceImage& resource = RequireResource(resources, name);
    for (const ResourcePiece& piece : pieces) RequireRoomFor(resource, piece);

    const std::string copyPath = scratch::ScratchPath(firstScratch);
    WriteFileBytes(copyPath, resource.image);
    const RemovedAtEnd removeCopy(copyPath);
    for (const ResourcePiece& piece : pieces) {
        const auto bytes = ReadFileRange(copyPath, piece.offset, piece.length);
        WriteFileBytes(scratch::ScratchPath(piece.target), bytes, piece.mode);
    }
}

void UnpackResource(std::span<const ResourceImage> resources, std::string_view name,
                    std::string_view firstScratch, std::string_view target, std::uint32_t count) {
    const ResourcePiece piece{target, ResourcePrefixSize, count};
    UnpackResourcePieces(resources, name, firstScratch, std::span(&piece, 1));
}

}  // namespace velmora::payloads
