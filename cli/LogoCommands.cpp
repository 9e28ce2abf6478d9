// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LogoCommands.h"

#include <array>
#include <string_view>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/FramePng.h"
#include "cli/TextEscape.h"
#include "common/Error.h"
#include "firmware/ImageCheck.h"
#include "gui/GuiDetection.h"
#include "logo/LogoReplace.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchDirectory.h"
#include "viewer/DecoderLibraryFile.h"
#include "viewer/LogoDecode.h"
#include "viewer/LogoVersionLine.h"

namespace velmora::cli {
namespace {

using viewer::Logo;

// Encodes a still above the logo's window again along logo::kFitLadder.
constexpr std::string_view kFitFlag = "--fit";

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
int RunLogoExport(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 3);
    std::vector<std::uint8_t> logo =
        viewer::LogoOfFile(parsed.positional[0], LogoNamed(parsed.positional[1]));
    viewer::UnpackDecoderLibrary(io.scratch, payloads::EmbeddedResources());
    viewer::TMPEG2Decoder decoder(io.scratch.Dir());
    const viewer::DecodedFrame frame = viewer::DecodeLogo(decoder, std::move(logo));
    WriteFramePng(frame.pixels.data(), frame.width, frame.height, parsed.positional[2],
                  parsed.positional[0]);
    return 0;
}

// Replaces a logo of FILE with PICTURE (JPEG or PNG) exactly as the window's save button
// does (the same stretching, JPEG, encoder command line and insertion), into FILE or, with
// -o, into OUT, then prints the logo's version line. With --fit a still above the logo's
// window is encoded again along logo::kFitLadder; the step that made it fit is told on
// stderr, so that the version line stays the only line on stdout.
int RunLogoReplace(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 3, {kFitFlag}, {"-o"});
    const std::string& file = parsed.positional[0];
    const Logo logo = LogoNamed(parsed.positional[1]);
    const std::string out = parsed.value("-o").value_or(file);
    firmware::Image image = firmware::ImageOfFile(file);
    if (!firmware::ImageCheck(image)) throw Error(file + " is not a firmware image");
    const viewer::LogoTarget& target = viewer::LogoTargetOf(logo);
    if (!firmware::UsesLayout(image, target.layout)) {
        throw Error(file + " has no " + parsed.positional[1] + " logo: its GUI layout carries " +
                    (target.layout == gui::Layout::A0000 ? "boot and radio logos"
                                                         : "the radio background"));
    }
    const bool fit = parsed.has(kFitFlag);
    const logo::FitStep* step = nullptr;
    try {
        step = logo::ReplaceLogo(io.scratch, payloads::EmbeddedResources(), file, logo,
                                 parsed.positional[2], out,
                                 fit ? logo::AboveLimit::Fit : logo::AboveLimit::Refuse);
    } catch (const logo::WrongSizeImage& e) {
        if (!fit) throw;
        throw Error(std::string(e.what()) + ", even with the encoder's " +
                    std::string(logo::kFitLadder.back().encoderOptions) + ", the last step of " +
                    std::string(kFitFlag));
    }
    firmware::LoadImage(image, out);
    if (step != nullptr) {
        io.err << "velmora-cli: " << kFitFlag << ": encoded with the encoder's "
               << step->encoderOptions << " (step " << (step - logo::kFitLadder.data()) + 1
               << " of " << logo::kFitLadder.size() << ")\n";
    }
    io.out << PrintableText(viewer::LogoVersionLine(image, target)) << '\n';
    return 0;
}

}  // namespace

const CliCommand kLogoReplaceCommand{
    "logo replace", "FILE boot|radio|radioback PICTURE [-o OUT] [--fit]",
    "replace a logo of FILE with the picture (JPEG or PNG), as the window's save button does; "
    "--fit encodes a picture too large for the logo again with less detail until it fits",
    RunLogoReplace};

const CliCommand kLogoExportCommand{
    "logo export", "FILE boot|radio|radioback OUT.png",
    "decode a logo of the firmware file FILE and write the whole picture to OUT.png",
    RunLogoExport};

}  // namespace velmora::cli
