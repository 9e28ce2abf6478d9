#include "cli/LogoCommands.h"

#include <array>
#include <string_view>
#include <vector>

#include "scratch/UPath.h"
#include "cli/CliArgs.h"
#include "cli/FramePng.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "carried/EmbeddedResources.h"
#include "viewer/DecoderLibraryFile.h"
#include "viewer/LogoStream.h"
#include "viewer/LogoTargets.h"
#include "viewer/MPEG2Lib.h"

namespace velmora::cli {
namespace {

using viewer::Logo;
using viewer::LogoTarget;

struct LogoName {
    std::string_view name;
    Logo logo;
};

constexpr std::array<LogoName, 3> kLogoNames{{
    {"boot", Logo::Boot},
    {"radio", Logo::Radio},
    {"radioback", Logo::RadioBackground},
}};

const LogoTarget& TargetNamed(const std::string& name) {
    for (const LogoName& logo : kLogoNames) {
        if (logo.name == name) return viewer::LogoTargetOf(logo.logo);
    }
    throw UsageError("no logo named '" + name + "' (boot, radio or radioback)");
}

// Cuts the logo out of the firmware file and decodes it as the logo view does: through
// the carried decoder library, unpacked into the scratch directory as at start-up.
int RunLogoExport(CommandArgs args, CliOutput) {
    const ParsedArgs parsed = ParseArgs(args, 3);
    const LogoTarget& target = TargetNamed(parsed.positional[1]);
    std::vector<std::uint8_t> payload =
        ReadFileRange(parsed.positional[0], target.payloadPosition, target.bytesTaken);
    if (viewer::CarriesLogoMarker(payload, viewer::LogoMarkerOffset)) {
        throw Error("Error decoding video mpeg2");
    }

    viewer::UnpackDecoderLibrary(carried::EmbeddedResources());
    viewer::TMPEG2Decoder decoder(scratch::ScratchDir());
    const viewer::LogoStream stream(std::move(payload));
    decoder.OpenStream(viewer::ReadLogoStream, true, stream.Size(), stream.UserValue());
    decoder.SetPixelFormat(1);
    decoder.Seek(0);
    const std::uint8_t* frame = decoder.GetFrame();
    if (frame == nullptr) throw viewer::EMPEG2Error("Error decoding video");
    WriteFramePng(frame, decoder.Width(), decoder.Height(), parsed.positional[2]);
    return 0;
}

}  // namespace

const CliCommand LogoExportCommand{
    "logo export", "FILE boot|radio|radioback OUT.png",
    "decode a logo of the firmware file FILE and write the whole picture to OUT.png",
    RunLogoExport};

}  // namespace velmora::cli
