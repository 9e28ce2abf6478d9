// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StillCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/Error.h"
#include "decoder/LogoStream.h"
#include "decoder/LogoTargets.h"
#include "logo/StretchJpeg.h"

namespace velmora::logo {
namespace {

// Throws, never returns, so the checks below need no else branch. `reason` lands between a colon
// and a semicolon: word it as a clause without a capital or a full stop.
[[noreturn]] void Refuse(const std::string& reason) {
    throw Error("The encoder's still is not a whole picture: " + reason +
                "; the firmware file is unchanged");
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

// Returns quietly when every check passes and throws at the first that fails. The caller's decoder
// is not put back: the pixel format set here stays set.
void RequireWholeStill(decoder::Mpeg2Decoder& decoder, std::span<const std::uint8_t> still) {
    const auto& end = decoder::kSequenceEndCode;
    // The size test has to come first: for a still shorter than the code, `end() - 4` would point
    // before its first byte.
    if (still.size() < end.size() || !std::equal(end.begin(), end.end(), still.end() - 4)) {
        Refuse(
            "it does not end with the sequence end code (00 00 01 B7), as a still cut short "
            "does");
    }
    const decoder::LogoStream stream(std::vector<std::uint8_t>(still.begin(), still.end()));
    // Set before the stream opens, so that the first frame comes from the opening itself:
    // seeking back to the start would set the decoder up a second time.
    decoder.SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
    // Only a DecodeError from the opening is reworded as a refusal; other exceptions pass through
    // unchanged.
    try {
        decoder.OpenStream(decoder::ReadLogoStream, true, stream.Size(), stream.UserValue());
    } catch (const decoder::DecodeError& e) {
        Refuse(std::string("the decoder refuses it (") + e.what() + ")");
    }
    const int width = decoder.Width();
    const int height = decoder.Height();
    if (width != kEncoderFrame.width || height != kEncoderFrame.height) {
        Refuse("its picture is " + SizeText(width, height) + ", not " +
               SizeText(kEncoderFrame.width, kEncoderFrame.height));
    }
    if (decoder.GetFrame() == nullptr) Refuse("not a single row of its picture decodes");
    // Width and height matched the encoder's frame above, so fewer lines than `height` means part
    // of the picture is missing.
    if (const int lines = decoder.FrameLines(); lines < height) {
        Refuse("only " + std::to_string(lines) + " of its " + std::to_string(height) +
               " lines decode");
    }
    // Here null is the good outcome, unlike at the first call. This stays after the line count,
    // which concerns the first picture.
    if (decoder.GetFrame() != nullptr) Refuse("it holds more than one picture");
}

}  // namespace velmora::logo
