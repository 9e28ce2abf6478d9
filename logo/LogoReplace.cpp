// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/LogoReplace.h"

#include <array>
#include <charconv>
#include <cmath>
#include <future>
#include <utility>

#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "decoder/DecoderLibraryFile.h"
#include "logo/EncoderRun.h"
#include "logo/StillCheck.h"
#include "logo/StillFit.h"
#include "logo/StretchPicture.h"
#include "logo/ToolchainImage.h"
#include "logo/UnpackToolchain.h"
#include "logo/YuvStretch.h"
#include "scratch/ScopedScratchFile.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/ScratchLists.h"

namespace velmora::logo {

// Turns a user's picture into an MPEG-2 still and puts it in a firmware file, in one of two ways.
// ReplaceLogo goes through the unpacked encoder toolchain: scratch files are prepared, the batch
// is run and its output is judged. ReplaceLogoFitted encodes in-process and reports the quality
// reached. Both check the output file and load the decoder first, have the still decoded as a
// test, and finish with InsertLogo, so the firmware is not touched until a still has passed. The
// scratch directory is the state shared by the toolchain steps, which must run in the order
// unpack, prepare, encode, take.
EncoderInput PrepareStretchedEncoding(const scratch::Scratch& scratch,
                                      const LogoInsertion& insertion,
                                      std::span<const std::uint8_t> stretchedJpeg) {
    EncoderInput input{scratch.Path(insertion.scaledPicture),
                       scratch.Path(insertion.encodedPicture)};
    WriteFileBytes(input.picturePath, stretchedJpeg);
    // The template is read from the scratch directory, so the toolchain must already be unpacked
    // there. The copy's name comes from the picture slot, which both radio logos share.
    WriteFileBytes(scratch.Path(EncoderRunOf(insertion.pictureSlot).templateCopy),
                   ReadFileRange(scratch.Path(kCommandTemplateFile), 0, kCommandTemplate.size()));
    // Writing the placeholder also replaces a still left under the same name by an earlier run.
    // Without it, an encoder that ended with status 0 but wrote nothing could have that old still
    // accepted as its own.
    const std::string_view placeholder = kEncoderPlaceholder;
    WriteFileBytes(
        input.outputPath,
        std::span(reinterpret_cast<const std::uint8_t*>(placeholder.data()), placeholder.size()));
    return input;
}

std::vector<std::uint8_t> TakeEncoding(const EncoderInput& input, int exitStatus,
                                       const decoder::LogoTarget& target,
                                       decoder::Mpeg2Decoder& decoder) {
    // Declared before the checks so that the output file is deleted when either of them throws as
    // well as on success.
    const scratch::ScopedScratchFile removed(input.outputPath);
    std::vector<std::uint8_t> still =
        AcceptedEncoding(input.outputPath, exitStatus, target.sizeLimit);
    // AcceptedEncoding looks at no more than the size and the first bytes; a stream cut off later
    // on is left for the decoder to find.
    RequireWholeStill(decoder, still);
    return still;
}

namespace {

// Deletes the encoder's scratch files when a run ends, also when it fails (a time limit).
class EncoderScratchCleanup {
  public:
    // Keeps a reference, so the Scratch must outlive this object.
    explicit EncoderScratchCleanup(const scratch::Scratch& scratch) : scratch_(scratch) {}
    ~EncoderScratchCleanup() {
        scratch::DeleteScratchFiles(scratch_, scratch::EncoderScratchFiles);
    }
    // A copy would delete the files a second time, possibly while the run still needs them.
    EncoderScratchCleanup(const EncoderScratchCleanup&) = delete;
    EncoderScratchCleanup& operator=(const EncoderScratchCleanup&) = delete;

  private:
    const scratch::Scratch& scratch_;
};

int RunEncoder(const scratch::Scratch& scratch, const LogoInsertion& insertion,
               const EncoderInput& input) {
    // Set up before the batch file is written, so a failure while writing it is cleaned up too.
    // The exit status is already computed when the files go.
    const EncoderScratchCleanup cleanup(scratch);
    return RunEncoderBatch(scratch, WriteEncoderBatch(scratch, EncoderRunOf(insertion.pictureSlot),
                                                      input.picturePath, input.outputPath));
}

// What both replacements do first: a file that cannot take the change is refused, then the
// carried decoder library is unpacked and loaded to check the still.
decoder::Mpeg2Decoder DecoderForReplacing(const scratch::Scratch& scratch,
                                          std::span<const payloads::ResourceImage> resources,
                                          const std::string& outFile) {
    // Checked first, so an output file that cannot be changed is reported before the work of
    // unpacking and encoding.
    RequireChangeable(outFile);
    decoder::UnpackDecoderLibrary(scratch, resources);
    // Loads the library from the scratch directory, which is why the unpacking comes before it.
    return decoder::Mpeg2Decoder(scratch.Dir());
}

// The picture stretched to 720 x 576 on a thread of its own, while the files the encoding
// needs are unpacked: on a machine of two cores neither waits for the other. Where no thread
// can be had, the stretch waits for the result to be asked for. What fails is told when it
// is, after what failed before it.
std::future<std::vector<std::uint8_t>> StretchAside(const PictureFile& pictureFile) {
    return std::async(std::launch::async | std::launch::deferred,
                      [pictureFile] { return StretchPicture(pictureFile, kEncoderFrame); });
}

std::vector<std::uint8_t> EncodeStretched(const scratch::Scratch& scratch,
                                          std::span<const payloads::ResourceImage> resources,
                                          decoder::Logo logo,
                                          std::future<std::vector<std::uint8_t>>& stretched,
                                          decoder::Mpeg2Decoder& decoder, const StopRequest& stop) {
    const LogoInsertion& insertion = LogoInsertionOf(logo);
    // The toolchain is unpacked while the picture is stretched; a stretch that fails or a
    // stop asked for meanwhile leaves none of the run's files.
    const EncoderScratchCleanup cleanup(scratch);
    UnpackToolchain(scratch, resources);
    const std::vector<std::uint8_t> picture = stretched.get();
    stop.EndIfRequested();
    const EncoderInput input = PrepareStretchedEncoding(scratch, insertion, picture);
    // The still goes too when the run fails; TakeEncoding deletes it once it is taken.
    const scratch::ScopedScratchFile still(input.outputPath);
    const int status = RunEncoder(scratch, insertion, input);
    return TakeEncoding(input, status, decoder::LogoTargetOf(logo), decoder);
}

}  // namespace

std::vector<std::uint8_t> EncodeStill(const scratch::Scratch& scratch,
                                      std::span<const payloads::ResourceImage> resources,
                                      decoder::Logo logo, const PictureFile& pictureFile,
                                      decoder::Mpeg2Decoder& decoder, const StopRequest& stop) {
    std::future<std::vector<std::uint8_t>> stretched = StretchAside(pictureFile);
    return EncodeStretched(scratch, resources, logo, stretched, decoder, stop);
}

void ReplaceLogo(const scratch::Scratch& scratch,
                 std::span<const payloads::ResourceImage> resources,
                 const std::string& firmwareFile, decoder::Logo logo,
                 const PictureFile& pictureFile, const std::string& outFile) {
    const decoder::LogoTarget& target = decoder::LogoTargetOf(logo);
    std::future<std::vector<std::uint8_t>> stretched = StretchAside(pictureFile);
    decoder::Mpeg2Decoder decoder = DecoderForReplacing(scratch, resources, outFile);
    InsertLogo(scratch, firmwareFile, target,
               EncodeStretched(scratch, resources, logo, stretched, decoder, NeverStop()),
               LogoInsertionOf(logo).stagingFile, outFile);
}

FittedStill EncodeFittedStill(const scratch::Scratch& scratch,
                              std::span<const payloads::ResourceImage> resources,
                              decoder::Logo logo, const PictureFile& pictureFile,
                              decoder::Mpeg2Decoder& decoder, const StopRequest& stop) {
    const decoder::LogoTarget& target = decoder::LogoTargetOf(logo);
    const PictureFile picture = LoadedPicture(pictureFile);
    const YuvFrame frame = StretchToYuvFrame(picture, kEncoderFrame);
    stop.EndIfRequested();
    FittedEncoding fitted = FitStill(frame, target.sizeLimit, [&] {
        return EncodeStill(scratch, resources, logo, picture, decoder, stop);
    });
    stop.EndIfRequested();
    // The classic encoding's still was decoded whole as EncodeStill took it.
    if (!fitted.classicEncoding) RequireWholeStill(decoder, fitted.still.stream);
    const FittedLogo report{fitted.still.quantiser,
                            MatrixName(fitted.shape, fitted.matrixScale),
                            fitted.settings.dcPrecision,
                            fitted.still.stream.size(),
                            target.sizeLimit,
                            PsnrOf(frame, fitted.shownError),
                            fitted.classicEncoding};
    return {std::move(fitted.still.stream), report};
}

FittedLogo ReplaceLogoFitted(const scratch::Scratch& scratch,
                             std::span<const payloads::ResourceImage> resources,
                             const std::string& firmwareFile, decoder::Logo logo,
                             const PictureFile& pictureFile, const std::string& outFile) {
    decoder::Mpeg2Decoder decoder = DecoderForReplacing(scratch, resources, outFile);
    const FittedStill fitted =
        EncodeFittedStill(scratch, resources, logo, pictureFile, decoder, NeverStop());
    InsertLogo(scratch, firmwareFile, decoder::LogoTargetOf(logo), fitted.stream,
               LogoInsertionOf(logo).stagingFile, outFile);
    return fitted.report;
}

namespace {

// 32572 as "32,572".
std::string WithThousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three. For 32572 that is at i
        // = 2 with three digits left, giving "32,572". The test on i keeps 572 from becoming
        // ",572".
        if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// 1.1749 as "1.17" for 2 decimals: a dot under every locale. printf's %f would follow the
// process's LC_NUMERIC, which the window sets from the user's environment ("1,17" in German,
// beside the report's "32,572" bytes).
std::string Fixed(double value, int decimals) {
    std::array<char, 400> text;  // room for the widest double written out in full
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(),
                                                       value, std::chars_format::fixed, decimals);
    return std::string(text.data(), written.ptr);
}

std::string Decibels(double psnr) {
    if (std::isinf(psnr)) return "no loss";
    return Fixed(psnr, 1) + " dB";
}

}  // namespace

std::string MatrixName(MatrixShape shape, double scale) {
    return std::string(MatrixShapeOf(shape).name) + " x" + Fixed(scale, 2);
}

std::string FitReport(const FittedLogo& fitted) {
    const std::string coding = fitted.classicEncoding
                                   ? "the classic encoding's still"
                                   : "quantiser " + std::to_string(fitted.quantiser) + " (matrix " +
                                         fitted.matrix + ", DC " +
                                         std::to_string(fitted.dcPrecision) + " bits)";
    return "--fit: " + coding + ", " + WithThousands(fitted.size) + " of " +
           WithThousands(fitted.limit) + " bytes, " + Decibels(fitted.psnr) +
           " against the stretched picture";
}

}  // namespace velmora::logo
