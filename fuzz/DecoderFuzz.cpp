// SPDX-License-Identifier: GPL-3.0-or-later
// A logo stream of arbitrary bytes through the decoder facade and the decoder library, as
// the logo view hands a logo cut out of a firmware file to them: opened, its first picture
// taken, then every further picture the library delivers until it has none, and the first
// picture once more after seeking back to the start.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "decoder/LogoStream.h"
#include "decoder/Mpeg2Decoder.h"
#include "fuzz/Require.h"

namespace {

using namespace velmora;
using fuzz::Require;

// The decoder library of this build, with the sanitizers, placed as mpeg2lib.dll in a
// directory of its own.
std::unique_ptr<decoder::Mpeg2Decoder> library;

// Every frame is copied out whole, as the logo view does, so that a frame shorter than its
// picture is found. Kept from input to input, so that their storage is used again.
std::vector<std::uint8_t> first;
std::vector<std::uint8_t> shown;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    library = std::make_unique<decoder::Mpeg2Decoder>(VELMORA_FUZZ_DECODER_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const decoder::LogoStream stream(std::vector<std::uint8_t>(data, data + size));
    try {
        library->OpenStream(decoder::ReadLogoStream, true, stream.Size(), stream.UserValue());
    } catch (const decoder::DecodeError&) {
        return 0;
    }
    Require(library->Width() > 0 && library->Height() > 0);
    const std::size_t frameSize = std::size_t(library->Width()) * library->Height() * 3;
    library->SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
    library->Seek(0);
    const std::uint8_t* frame = library->GetFrame();
    if (frame == nullptr) return 0;
    first.assign(frame, frame + frameSize);
    while ((frame = library->GetFrame()) != nullptr) shown.assign(frame, frame + frameSize);

    // Decoding again from the start gives the same first picture.
    library->Seek(0);
    frame = library->GetFrame();
    Require(frame != nullptr && std::memcmp(frame, first.data(), frameSize) == 0);
    return 0;
}
