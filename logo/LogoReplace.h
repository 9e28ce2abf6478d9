// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <vector>

#include "logo/EncoderFit.h"
#include "logo/LogoInsert.h"
#include "payloads/ResourceImage.h"
#include "viewer/MPEG2Lib.h"

namespace velmora::logo {

// The two paths an encoder run works with.
struct EncoderInput {
    std::string picturePath;  // the picture stretched to 720 x 576
    std::string outputPath;   // where the encoder writes the still
};

// Everything before the encoder runs, in the scratch directory where the toolchain has been
// unpacked: the picture already stretched to 720 x 576 (`stretchedJpeg`, as StretchPicture
// returns it: baseline colour JPEG of quality 90) written as the insertion's scaled picture,
// the command template's 97 bytes copied to the template copy of the slot's encoder run, and
// the encoded picture's file created with the placeholder. Raises velmora::Error naming what
// failed.
EncoderInput PrepareStretchedEncoding(const scratch::Scratch& scratch,
                                      const LogoInsertion& insertion,
                                      std::span<const std::uint8_t> stretchedJpeg);

// The encoder's still, taken once the run has ended: judged as AcceptedEncoding does (a
// still above the logo's limit raises WrongSizeImage), decoded through `decoder` to be one
// whole picture (RequireWholeStill), and deleted either way.
std::vector<std::uint8_t> TakeEncoding(const EncoderInput& input, int exitStatus,
                                       const viewer::LogoTarget& target,
                                       viewer::TMPEG2Decoder& decoder);

// What ReplaceLogo does with a still larger than the logo's window.
enum class AboveLimit {
    Refuse,  // WrongSizeImage, as the window does
    Fit,     // encoded again along kFitLadder; WrongSizeImage only when no step fits
};

// The whole replacement as the command-line tool runs it, the same steps as the window's
// save button: prepared, encoded, the encoder's scratch files deleted, the still taken and
// inserted into `firmwareFile`, written all-or-nothing to `outFile`. The picture may be a
// JPEG or a PNG (StretchPicture); a JPEG gives the very bytes the window gives. With
// AboveLimit::Fit a still above the limit is encoded again, with the same stretched picture,
// along kFitLadder until one fits. Returns the step of kFitLadder whose still was inserted,
// or nullptr for the still encoded as the window encodes it.
const FitStep* ReplaceLogo(const scratch::Scratch& scratch,
                           std::span<const payloads::ResourceImage> resources,
                           const std::string& firmwareFile, viewer::Logo logo,
                           const std::string& pictureFile, const std::string& outFile,
                           AboveLimit aboveLimit = AboveLimit::Refuse);

}  // namespace velmora::logo
