// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LogoCommands.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "brandgui/GuiDetection.h"
#include "cli/CliArgs.h"
#include "cli/FramePng.h"
#include "cli/StandardStreams.h"
#include "common/Error.h"
#include "common/TableLookup.h"
#include "common/TextEscape.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoVersionLine.h"
#include "firmware/ImageCheck.h"
#include "logo/LogoReplace.h"
#include "logo/StillEncoder.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::cli {
namespace {

using decoder::Logo;

// Encodes the sharpest still that fits the logo's window, in-process, instead of through
// the encoder toolchain.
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

constexpr std::array<std::string_view, kLogoNames.size()> kLogoChoices = [] {
    std::array<std::string_view, kLogoNames.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kLogoNames[i].name;
    return names;
}();

// The parser has checked the name against kLogoChoices.
Logo LogoNamed(const std::string& name) {
    return RowWhere(kLogoNames, [&](const LogoName& row) { return row.name == name; }).logo;
}

// FILE's firmware image must carry the logo: its GUI layout decides which logos it has.
void RequireLogoOf(const firmware::Image& image, const std::string& logoName) {
    const std::string& file = image.CurrentFirmwareFile;
    if (!firmware::ImageCheck(image)) throw Error(file + " is not a firmware image");
    const decoder::LogoTarget& target = decoder::LogoTargetOf(LogoNamed(logoName));
    if (!firmware::UsesLayout(image, target.layout)) {
        throw Error(file + " has no " + logoName + " logo: its GUI layout carries " +
                    (target.layout == brandgui::Layout::A0000 ? "boot and radio logos"
                                                              : "the radio background"));
    }
}

void AddLogoChoice(CLI::App& command, std::string& logo) {
    AddChoice(command, "LOGO", logo, kLogoChoices, "which logo: boot, radio or radioback");
}

struct ExportArgs {
    std::string file;
    std::string logo;
    std::string out;
};

// Decodes the logo as the logo view does: through the carried decoder library, unpacked
// into the scratch directory as at start-up.
int RunLogoExport(const ExportArgs& args, CliRun io) {
    const firmware::Image image = ImageOfInput(args.file, io.in);
    RequireLogoOf(image, args.logo);
    std::vector<std::uint8_t> logo =
        decoder::CutLogo(image, decoder::LogoTargetOf(LogoNamed(args.logo)));
    const scratch::Scratch& scratch = io.scratch();
    decoder::UnpackDecoderLibrary(scratch, payloads::EmbeddedResources());
    decoder::Mpeg2Decoder decoder(scratch.Dir());
    const decoder::DecodedFrame frame = decoder::DecodeLogo(decoder, std::move(logo));
    WriteOutput(args.out, FramePng(frame.pixels.data(), frame.width, frame.height), args.file,
                io.out);
    // The picture is written as the logo view shows it, black rows and all.
    if (frame.cutNote) io.err << "velmora-cli: " << *frame.cutNote << '\n';
    return 0;
}

struct ReplaceArgs {
    std::string file;
    std::string logo;
    std::string picture;
    OutputOption output;
    bool fit = false;
};

// Replaces a logo of FILE with PICTURE (JPEG or PNG; "-" reads it from standard input)
// exactly as the window's save button does (the same stretching, JPEG, encoder command line
// and insertion), into FILE or, with -o, into OUT, then prints the logo's version line. With
// --fit the still is the sharpest that fits the logo's window, encoded in-process; its
// scale, size and closeness to the picture are told on stderr, so that the version line
// stays the only line on stdout.
int RunLogoReplace(const ReplaceArgs& args, CliRun io) {
    const std::string& file = args.file;
    const Logo logo = LogoNamed(args.logo);
    const std::string out = args.output.OrNotOver(file, args.picture);
    firmware::Image image = firmware::ImageOfFile(file);
    RequireLogoOf(image, args.logo);
    const logo::PictureFile picture = args.picture == kStandardStream
                                          ? logo::PictureFile::Input(io.in, args.picture)
                                          : logo::PictureFile(args.picture);
    if (args.fit) {
        try {
            const logo::FittedLogo fitted = logo::ReplaceLogoFitted(
                io.scratch(), payloads::EmbeddedResources(), file, logo, picture, out);
            io.err << "velmora-cli: " << logo::FitReport(fitted) << '\n';
        } catch (const logo::WrongSizeImage& e) {
            throw Error(std::string(e.what()) + ", even at the coarsest quantiser, " +
                        std::to_string(logo::kCoarsestQuantiser));
        }
    } else {
        logo::ReplaceLogo(io.scratch(), payloads::EmbeddedResources(), file, logo, picture, out);
    }
    firmware::LoadImage(image, out);
    io.out << PrintableText(decoder::LogoVersionLine(image, decoder::LogoTargetOf(logo))) << '\n';
    return 0;
}

CommandRun DefineLogoExport(CLI::App& command) {
    auto args = std::make_shared<ExportArgs>();
    AddInputFile(command, "FILE", args->file);
    AddLogoChoice(command, args->logo);
    AddOperand(command, "OUT.png", args->out, "the picture to write, - for standard output");
    return [args](CliRun io) { return RunLogoExport(*args, io); };
}

CommandRun DefineLogoReplace(CLI::App& command) {
    auto args = std::make_shared<ReplaceArgs>();
    AddChangedFile(command, args->file, "the firmware file to change");
    AddLogoChoice(command, args->logo);
    AddOperand(command, "PICTURE", args->picture,
               "the new logo: a JPEG or PNG picture, - for standard input");
    AddOutputOption(command, args->output);
    command.add_flag(std::string(kFitFlag), args->fit,
                     "encode the sharpest still that fits the logo's window, in-process, instead "
                     "of through mpeg2enc");
    return [args](CliRun io) { return RunLogoReplace(*args, io); };
}

}  // namespace

const CliCommand kLogoReplaceCommand{
    "logo replace", "FILE boot|radio|radioback PICTURE [-o OUT] [--fit]",
    "replace a logo of FILE with the picture (JPEG or PNG), as the window's save button does; "
    "--fit encodes the sharpest still that fits the logo's window instead",
    DefineLogoReplace};

const CliCommand kLogoExportCommand{
    "logo export", "FILE boot|radio|radioback OUT.png",
    "decode a logo of the firmware file FILE and write the whole picture to OUT.png, - for "
    "standard output",
    DefineLogoExport};

}  // namespace velmora::cli
