// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/StopRequest.h"
#include "decoder/Mpeg2Decoder.h"
#include "logo/EncoderRun.h"
#include "logo/IntraMatrices.h"
#include "logo/LogoInsert.h"
#include "logo/PictureFile.h"
#include "payloads/ResourceImage.h"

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
                                       const decoder::LogoTarget& target,
                                       decoder::Mpeg2Decoder& decoder);

// The still `pictureFile` (a JPEG or a PNG) becomes for `logo`, as every replacement makes
// it: the picture stretched to 720 x 576, the encoder toolchain unpacked into the scratch
// directory, the picture encoded by the logo's encoder run, the encoder's scratch files
// deleted however the run ends, and the still taken as TakeEncoding takes it. The window and
// velmora-cli both encode this way. A stop requested during the stretch ends the work after
// it (WorkStopped), nothing of the run written; one during the run ends it at once
// (BatchStopped), its files deleted as after a failed run.
std::vector<std::uint8_t> EncodeStill(const scratch::Scratch& scratch,
                                      std::span<const payloads::ResourceImage> resources,
                                      decoder::Logo logo, const PictureFile& pictureFile,
                                      decoder::Mpeg2Decoder& decoder, const StopRequest& stop);

// The whole replacement as the command-line tool runs it, the same steps as the window's
// save button: prepared, encoded, the encoder's scratch files deleted, the still taken and
// inserted into `firmwareFile`, written all-or-nothing to `outFile`. The picture may be a
// JPEG or a PNG (StretchPicture); a JPEG gives the very bytes the window gives.
void ReplaceLogo(const scratch::Scratch& scratch,
                 std::span<const payloads::ResourceImage> resources,
                 const std::string& firmwareFile, decoder::Logo logo,
                 const PictureFile& pictureFile, const std::string& outFile);

// What ReplaceLogoFitted inserted: the still's quantiser scale, its size against the
// logo's window, and how close it comes to the stretched picture.
struct FittedLogo {
    int quantiser;
    std::string matrix;  // its shape and scale: "flat x2.31"
    int dcPrecision;     // bits
    std::size_t size;
    std::uint32_t limit;
    // dB, luma and colour differences together, of the still as libmpeg2 decodes it against
    // the stretched picture
    double psnr;
    // The classic encoding's still, which --fit takes when it needs a still coarser than the
    // classic fit's: quantiser, matrix and DC precision are the encoder chain's and untold.
    bool classicEncoding = false;
};

// The sharpest still of the picture that fits the logo's window, instead of the encoder
// toolchain's: the picture stretched straight into a 720 x 576 frame (StretchToYuvFrame, no
// JPEG between), encoded in-process by FitStill, with the classic encoding's still
// (EncodeStill, in `scratch`) as its last resort, and decoded through `decoder` to be one
// whole picture (RequireWholeStill); and what it is. Raises WrongSizeImage when the fit
// needs a still coarser than the classic fit's and the classic encoding's still is larger
// than the window too. The window and velmora-cli both encode the sharpest logo this way;
// a stop requested meanwhile ends the work after the step that runs (the stretch, the fit,
// the classic encoding, the decoding) with WorkStopped.
struct FittedStill {
    std::vector<std::uint8_t> stream;
    FittedLogo report;
};
FittedStill EncodeFittedStill(const scratch::Scratch& scratch,
                              std::span<const payloads::ResourceImage> resources,
                              decoder::Logo logo, const PictureFile& pictureFile,
                              decoder::Mpeg2Decoder& decoder, const StopRequest& stop);

// What the sharpest still is, in a user's terms, as velmora-cli tells it and the window's
// status bar after the save: "--fit: quantiser 2 (matrix flat x2.31, DC 9 bits), 32,511 of
// 32,572 bytes, 41.4 dB against the stretched picture"; a still that decodes to the very
// picture reads "no loss against the stretched picture"; the classic encoding's still reads
// "--fit: the classic encoding's still, 30,627 of 32,572 bytes, 26.1 dB against the
// stretched picture". The digits are the same under any locale the process runs in: the
// window's is the user's.
std::string FitReport(const FittedLogo& fitted);

// A scaled matrix shape as the report names it: "flat x2.31".
std::string MatrixName(MatrixShape shape, double scale);

// The replacement with the sharpest still that fits the logo's window instead of the
// encoder toolchain's: EncodeFittedStill through the carried decoder library, inserted as
// ReplaceLogo inserts. Raises WrongSizeImage, nothing written, where EncodeFittedStill
// raises it.
FittedLogo ReplaceLogoFitted(const scratch::Scratch& scratch,
                             std::span<const payloads::ResourceImage> resources,
                             const std::string& firmwareFile, decoder::Logo logo,
                             const PictureFile& pictureFile, const std::string& outFile);

}  // namespace velmora::logo
