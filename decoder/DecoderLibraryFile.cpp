// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/DecoderLibraryFile.h"

#include "decoder/Mpeg2Decoder.h"
#include "payloads/UnpackResource.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::decoder {

std::string UnpackDecoderLibrary(const scratch::Scratch& scratch,
                                 std::span<const payloads::ResourceImage> resources) {
    // A file that another process has mapped is never truncated or written into: the
    // unpacking writes a file of its own and renames it over the library's name in one
    // step, after removing copies spelled in another case. The older file lives on,
    // unchanged, for as long as anyone has it mapped, and stays in place when unpacking
    // fails.
    payloads::UnpackResource(scratch, resources, kDecoderLibraryResource,
                             kDecoderLibraryFirstScratch, Mpeg2Decoder::kLibraryFileName,
                             kDecoderLibrarySize);
    return scratch.Dir() + std::string(Mpeg2Decoder::kLibraryFileName);
}

}  // namespace velmora::decoder
