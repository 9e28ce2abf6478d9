#pragma once

#include <span>
#include <string>
#include <vector>

#include "logo/LogoInsert.h"
#include "payloads/ResourceImage.h"

namespace velmora::logo {

// The two paths an encoder run works with.
struct EncoderInput {
    std::string picturePath;  // the picture stretched to 720 x 576
    std::string outputPath;   // where the encoder writes the still
};

// Everything before the encoder runs, in the scratch directory where the toolchain has been
// unpacked: the picture stretched to 720 x 576 and written as the insertion's scaled picture
// (baseline colour JPEG of quality 90), the command template's 97 bytes copied to the
// template copy of the slot's encoder run, and the encoded picture's file created with the
// placeholder. Raises velmora::Error naming what failed.
EncoderInput PrepareEncoding(const LogoInsertion& insertion, const std::string& pictureFile);

// The encoder's still, taken once the run has ended: judged as AcceptedEncoding does and
// deleted; a still above the logo's limit raises WrongSizeImage (also deleted).
std::vector<std::uint8_t> TakeEncoding(const EncoderInput& input, int exitStatus,
                                       const viewer::LogoTarget& target);

// The whole replacement as the command-line tool runs it, the same steps as the window's
// save button: prepared, encoded, the encoder's scratch files deleted, the still taken and
// inserted into `firmwareFile`, written all-or-nothing to `outFile`.
void ReplaceLogo(std::span<const payloads::ResourceImage> resources,
                 const std::string& firmwareFile, viewer::Logo logo, const std::string& pictureFile,
                 const std::string& outFile);

}  // namespace velmora::logo
