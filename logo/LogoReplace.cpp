// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/LogoReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "logo/EncoderRun.h"
#include "logo/StillCheck.h"
#include "logo/StretchPicture.h"
#include "logo/ToolchainImage.h"
#include "logo/UnpackToolchain.h"
#include "scratch/ScopedScratchFile.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/ScratchLists.h"
#include "viewer/DecoderLibraryFile.h"

namespace velmora::logo {
namespace {

// A finished run whose still is larger than the limit; anything else is judged by
// TakeEncoding.
bool EncodedAboveLimit(const EncoderInput& input, int exitStatus, std::uint32_t limit) {
    struct stat status {};
    return exitStatus == 0 && ::stat(input.outputPath.c_str(), &status) == 0 &&
           static_cast<std::uint64_t>(status.st_size) > limit;
}

}  // namespace

EncoderInput PrepareStretchedEncoding(const scratch::Scratch& scratch,
                                      const LogoInsertion& insertion,
                                      std::span<const std::uint8_t> stretchedJpeg) {
    EncoderInput input{scratch.Path(insertion.scaledPicture),
                       scratch.Path(insertion.encodedPicture)};
    WriteFileBytes(input.picturePath, stretchedJpeg);
    WriteFileBytes(scratch.Path(EncoderRunOf(insertion.pictureSlot).templateCopy),
                   ReadFileRange(scratch.Path(kCommandTemplateFile), 0, kCommandTemplate.size()));
    const std::string_view placeholder = kEncoderPlaceholder;
    WriteFileBytes(
        input.outputPath,
        std::span(reinterpret_cast<const std::uint8_t*>(placeholder.data()), placeholder.size()));
    return input;
}

std::vector<std::uint8_t> TakeEncoding(const EncoderInput& input, int exitStatus,
                                       const viewer::LogoTarget& target,
                                       viewer::TMPEG2Decoder& decoder) {
    const scratch::ScopedScratchFile removed(input.outputPath);
    std::vector<std::uint8_t> still =
        AcceptedEncoding(input.outputPath, exitStatus, target.sizeLimit);
    RequireWholeStill(decoder, still);
    return still;
}

const FitStep* ReplaceLogo(const scratch::Scratch& scratch,
                           std::span<const payloads::ResourceImage> resources,
                           const std::string& firmwareFile, viewer::Logo logo,
                           const std::string& pictureFile, const std::string& outFile,
                           AboveLimit aboveLimit) {
    const LogoInsertion& insertion = LogoInsertionOf(logo);
    const viewer::LogoTarget& target = viewer::LogoTargetOf(logo);
    RequireChangeable(outFile);
    UnpackToolchain(scratch, resources);
    viewer::UnpackDecoderLibrary(scratch, resources);
    viewer::TMPEG2Decoder decoder(scratch.Dir());
    const std::vector<std::uint8_t> stretched = StretchPicture(pictureFile, kEncoderFrame);
    const EncoderInput input = PrepareStretchedEncoding(scratch, insertion, stretched);
    const EncoderRun& run = EncoderRunOf(insertion.pictureSlot);
    int status = RunEncoderBatch(
        scratch, WriteEncoderBatch(scratch, run, input.picturePath, input.outputPath));
    const FitStep* used = nullptr;
    if (aboveLimit == AboveLimit::Fit) {
        for (const FitStep& step : kFitLadder) {
            if (!EncodedAboveLimit(input, status, target.sizeLimit)) break;
            // Prepared anew, so that the output holds the placeholder again: a run that
            // writes nothing is then refused rather than the previous still taken.
            PrepareStretchedEncoding(scratch, insertion, stretched);
            status = RunEncoderBatch(
                scratch, WriteFitBatch(scratch, run, input.picturePath, input.outputPath, step));
            used = &step;
        }
    }
    scratch::DeleteScratchFiles(scratch, scratch::EncoderScratchFiles);
    InsertLogo(scratch, firmwareFile, target, TakeEncoding(input, status, target, decoder),
               insertion.stagingFile, outFile);
    return used;
}

}  // namespace velmora::logo
