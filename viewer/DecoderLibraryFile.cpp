#include "viewer/DecoderLibraryFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scratch/UPath.h"
#include "common/Error.h"
#include "payloads/UnpackResource.h"
#include "viewer/MPEG2Lib.h"

namespace velmora::viewer {

std::string UnpackDecoderLibrary(std::span<const payloads::ResourceImage> resources) {
    // Scratch names match without regard to case: every older copy goes, so that the new
    // file is named exactly as the facade loads it.
    for (;;) {
        const std::string older = scratch::ScratchPath(TMPEG2Decoder::LibraryFileName);
        if (::unlink(older.c_str()) == 0) continue;
        if (errno == ENOENT) break;
        throw Error("Cannot replace " + older + ": " + std::strerror(errno));
    }
    payloads::UnpackResource(resources, DecoderLibraryResource, DecoderLibraryFirstScratch,
                             TMPEG2Decoder::LibraryFileName, DecoderLibrarySize);
    return scratch::ScratchPath(TMPEG2Decoder::LibraryFileName);
}

}  // namespace velmora::viewer
