#include "cli/LogoCommands.h"

#include <array>
#include <string_view>
#include <vector>

#include "carried/EmbeddedResources.h"
#include "cli/CliArgs.h"
#include "cli/FramePng.h"
#include "scratch/UPath.h"
#include "viewer/DecoderLibraryFile.h"
#include "viewer/LogoDecode.h"

namespace velmora::cli {
namespace {

using viewer::Logo;

struct LogoName {
    std::string_view name;
    Logo logo;
};

constexpr std::array<LogoName, 3> kLogoNames{{
    {"boot", Logo::Boot},
    {"radio", Logo::Radio},
    {"radioback", Logo::RadioBackground},
}};

Logo LogoNamed(const std::string& name) {
    for (const LogoName& logo : kLogoNames) {
        if (logo.name == name) return logo.logo;
    }
    throw UsageError("no logo named '" + name + "' (boot, radio or radioback)");
}

// Decodes the logo as the logo view does: through the carried decoder library, unpacked
// into the scratch directory as at start-up.
int RunLogoExport(CommandArgs args, CliOutput) {
    const ParsedArgs parsed = ParseArgs(args, 3);
    std::vector<std::uint8_t> logo =
        viewer::LogoOfFile(parsed.positional[0], LogoNamed(parsed.positional[1]));
    viewer::UnpackDecoderLibrary(carried::EmbeddedResources());
    viewer::TMPEG2Decoder decoder(scratch::ScratchDir());
    const viewer::DecodedFrame frame = viewer::DecodeLogo(decoder, std::move(logo));
    WriteFramePng(frame.pixels.data(), frame.width, frame.height, parsed.positional[2]);
    return 0;
}

}  // namespace

const CliCommand kLogoExportCommand{
    "logo export", "FILE boot|radio|radioback OUT.png",
    "decode a logo of the firmware file FILE and write the whole picture to OUT.png",
    RunLogoExport};

}  // namespace velmora::cli
