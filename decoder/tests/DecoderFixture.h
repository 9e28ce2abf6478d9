// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "decoder/DecoderLibraryFile.h"
#include "decoder/LogoStream.h"
#include "decoder/Mpeg2Decoder.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::decoder {

// A decoder facade over the carried library, unpacked into the test's own scratch
// directory as start-up does.
class DecoderTest : public scratch::ScratchTest {
  protected:
    // Opens the stream as the logo view does.
    void Open(const LogoStream& stream) {
        decoder_.OpenStream(ReadLogoStream, true, stream.Size(), stream.UserValue());
    }

    std::string libraryFile_ =
        UnpackDecoderLibrary(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    Mpeg2Decoder decoder_{scratch::Scratch::FromEnvironment().Dir()};
};

}  // namespace velmora::decoder
