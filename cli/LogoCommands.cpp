#include "cli/LogoCommands.h"

#include <array>
#include <string_view>
#include <vector>

#include "carried/EmbeddedResources.h"
#include "cli/CliArgs.h"
#include "cli/FramePng.h"
#include "cli/TextEscape.h"
#include "common/Error.h"
#include "firmware/ImageCheck.h"
#include "gui/GuiDetection.h"
#include "logo/LogoReplace.h"
#include "scratch/UPath.h"
#include "viewer/DecoderLibraryFile.h"
#include "viewer/LogoDecode.h"
#include "viewer/LogoVersionLine.h"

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

// Replaces a logo of FILE with PICTURE exactly as the window's save button does (the same
// stretching, JPEG, encoder command line and insertion), into FILE or, with -o, into OUT,
// then prints the logo's version line.
int RunLogoReplace(CommandArgs args, CliOutput io) {
    const ParsedArgs parsed = ParseArgs(args, 3, {}, {"-o"});
    const std::string& file = parsed.positional[0];
    const Logo logo = LogoNamed(parsed.positional[1]);
    const std::string out = parsed.value("-o").value_or(file);
    firmware::Image image;
    firmware::LoadImage(image, file);
    if (!firmware::ImageCheck(image)) throw Error(file + " is not a firmware image");
    const viewer::LogoTarget& target = viewer::LogoTargetOf(logo);
    if (!gui::LayoutHolds(image, target.layout)) {
        throw Error(file + " has no " + parsed.positional[1] + " logo: its GUI layout carries " +
                    (target.layout == gui::Layout::A0000 ? "boot and radio logos"
                                                         : "the radio background"));
    }
    logo::ReplaceLogo(carried::EmbeddedResources(), file, logo, parsed.positional[2], out);
    firmware::LoadImage(image, out);
    io.out << PrintableText(viewer::LogoVersionLine(image, target)) << '\n';
    return 0;
}

}  // namespace

const CliCommand kLogoReplaceCommand{
    "logo replace", "FILE boot|radio|radioback PICTURE.jpg [-o OUT]",
    "replace a logo of FILE with the picture, as the window's save button does", RunLogoReplace};

const CliCommand kLogoExportCommand{
    "logo export", "FILE boot|radio|radioback OUT.png",
    "decode a logo of the firmware file FILE and write the whole picture to OUT.png",
    RunLogoExport};

}  // namespace velmora::cli
