#include "logo/LogoReplace.h"

#include <unistd.h>

#include "common/FileIo.h"
#include "logo/EncoderRun.h"
#include "logo/StretchJpeg.h"
#include "logo/UnpackToolchain.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchLists.h"
#include "scratch/UPath.h"

namespace velmora::logo {
namespace {

constexpr std::string_view kCommandTemplateFile = "con66.bat";

}  // namespace

EncoderInput PrepareEncoding(const LogoInsertion& insertion, const std::string& pictureFile) {
    EncoderInput input{scratch::ScratchPath(insertion.scaledPicture),
                       scratch::ScratchPath(insertion.encodedPicture)};
    WriteFileBytes(input.picturePath, StretchJpeg(pictureFile, kEncoderFrame));
    WriteFileBytes(
        scratch::ScratchPath(EncoderRunOf(insertion.pictureSlot).templateCopy),
        ReadFileRange(scratch::ScratchPath(kCommandTemplateFile), 0, kCommandTemplate.size()));
    const std::string_view placeholder = kEncoderPlaceholder;
    WriteFileBytes(
        input.outputPath,
        std::span(reinterpret_cast<const std::uint8_t*>(placeholder.data()), placeholder.size()));
    return input;
}

std::vector<std::uint8_t> TakeEncoding(const EncoderInput& input, int exitStatus,
                                       const viewer::LogoTarget& target) {
    struct RemovedAtEnd {
        const std::string& path;
        ~RemovedAtEnd() { ::unlink(path.c_str()); }
    } removed{input.outputPath};
    std::vector<std::uint8_t> still = AcceptedEncoding(input.outputPath, exitStatus);
    if (still.size() > target.sizeLimit) throw WrongSizeImage(still.size(), target.sizeLimit);
    return still;
}

void ReplaceLogo(std::span<const payloads::ResourceImage> resources,
                 const std::string& firmwareFile, viewer::Logo logo, const std::string& pictureFile,
                 const std::string& outFile) {
    const LogoInsertion& insertion = LogoInsertionOf(logo);
    UnpackToolchain(resources);
    const EncoderInput input = PrepareEncoding(insertion, pictureFile);
    const EncoderRun& run = EncoderRunOf(insertion.pictureSlot);
    const int status = RunEncoderBatch(WriteEncoderBatch(run, input.picturePath, input.outputPath));
    scratch::DeleteScratchFiles(scratch::EncoderScratchFiles);
    const viewer::LogoTarget& target = viewer::LogoTargetOf(logo);
    InsertLogo(firmwareFile, target, TakeEncoding(input, status, target), insertion.stagingFile,
               outFile);
}

}  // namespace velmora::logo
