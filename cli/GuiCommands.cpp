// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GuiCommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brandgui/DonorGui.h"
#include "brandgui/GuiDetection.h"
#include "brandgui/GuiInstall.h"
#include "brandgui/GuiLibrary.h"
#include "brandgui/GuiPackages.h"
#include "brandgui/GuiPanels.h"
#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/StandardStreams.h"
#include "common/Error.h"
#include "common/TextEscape.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"
#include "firmware/ImageLayout.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using brandgui::Layout;

// What Gui shows for each layout whose test holds: the brand it leaves selected and the
// GUI chunk's status line. Refused: no firmware image, or a maincodeCS image, whose GUI
// layout is not supported (the window says "Coming soon...").
int RunGui(const FileArgs& args, CliRun io) {
    // FILE is checked here: the parser leaves it out when "gui install" runs.
    if (args.file.empty()) throw UsageError("FILE is required");
    const firmware::Image image = ImageOfInput(args.file, io.in);
    brandgui::RequireGuiImage(image);
    std::vector<JsonObject> layouts;
    for (const brandgui::LayoutPanel& panel : brandgui::GuiPanelsOf(image).layouts) {
        if (!panel.shown) continue;
        const std::optional<brandgui::Brand> brand = panel.Selected();
        const std::optional<std::string_view> brandName =
            brand ? std::optional(brandgui::NameOf(*brand)) : std::nullopt;
        const std::string_view layoutName = firmware::LayoutName(panel.layout);
        if (args.json) {
            layouts.push_back(JsonObject()
                                  .text("layout", layoutName)
                                  .textOrNull("brand", brandName)
                                  .text("status", panel.statusLine));
        } else {
            io.out << layoutName << ' ' << brandName.value_or("none") << ' '
                   << PrintableText(panel.statusLine) << '\n';
        }
    }
    if (args.json) io.out << JsonObject().objects("layouts", layouts).str() << '\n';
    return 0;
}

struct InstallArgs {
    std::string file;
    std::string brand;
    std::string donor;
    OutputOption output;
};

// Installs the GUI of BRAND, the library's real one where it holds one for the file's layout,
// else the carried stand-in exactly as the window's save button does, or the GUI chunk of
// another image (--from DONOR), into FILE or, with -o, into OUT; then prints the status line
// the window would show.
int RunGuiInstall(const InstallArgs& args, CliRun io) {
    const std::string& file = args.file;
    const std::string out = args.output.OrNotOver(file, args.donor);
    const firmware::Image image = firmware::ImageOfFile(file);
    const Layout layout = brandgui::LayoutForInstall(image);
    const bool fromDonor = !args.donor.empty();

    if (fromDonor) {
        const firmware::Image donor = ImageOfInput(args.donor, io.in);
        brandgui::InstallDonorGui(file, donor, layout, out);
        io.out << PrintableText(brandgui::GuiStatusLine(firmware::ImageOfFile(out), layout))
               << '\n';
        return 0;
    }
    const std::string& name = args.brand;
    const std::optional<brandgui::Brand> brand = brandgui::BrandNamed(name);
    if (!brand) {
        throw Error("No brand named \"" + name + "\" (" + brandgui::BrandNameList() + ")");
    }
    const brandgui::GuiChunk* slot = brandgui::FindGuiChunk(layout, *brand);
    if (slot == nullptr) {
        throw Error("The " + std::string(firmware::LayoutName(layout)) + " layout of " + file +
                    " offers no " + std::string(brandgui::NameOf(*brand)) + " GUI");
    }
    if (const std::optional<brandgui::LibraryGui> real = brandgui::LibraryGuiFor(layout, *brand)) {
        brandgui::InstallLibraryGui(file, *real, out);
        io.out << PrintableText(brandgui::GuiStatusLine(firmware::ImageOfFile(out), layout))
               << '\n';
        return 0;
    }
    const payloads::ResourceImage& package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot->resourceName);
    brandgui::InstallGui(file, package.payload(), *slot, out);
    io.out << PrintableText(
                  brandgui::GuiStatusLine(firmware::ImageOfFile(out), layout, slot->dateLabel))
           << '\n';
    // Standard output and the exit status stay those of any install, for the scripts that
    // read them; the user is told what was installed.
    io.err << "velmora-cli: " << brandgui::StandInWarning(layout, *brand)
           << " (velmora-cli gui import DUMP takes the brand's real GUI from a receiver's dump)\n";
    return 0;
}

CommandRun DefineGui(CLI::App& command) {
    CommandRun run = DefineFileCommand(command, JsonOutput::Offered, RunGui);
    // "gui install FILE ..." gives the FILE of install, not of gui.
    command.get_option("FILE")->required(false);
    return run;
}

CommandRun DefineGuiInstall(CLI::App& command) {
    auto args = std::make_shared<InstallArgs>();
    AddChangedFile(command, args->file, "the firmware file to change");
    CLI::Option* brand =
        command
            .add_option("BRAND", args->brand,
                        "the library's GUI of the brand, else its carried stand-in: " +
                            brandgui::BrandNameList())
            ->type_name("");
    command
        .add_option("--from", args->donor,
                    "install the GUI chunk of DONOR.bin (- for standard input) instead")
        ->type_name("DONOR.bin")
        ->excludes(brand);
    AddOutputOption(command, args->output);
    return [args](CliRun io) {
        if (args->brand.empty() && args->donor.empty()) {
            throw UsageError("BRAND or --from DONOR.bin is required");
        }
        return RunGuiInstall(*args, io);
    };
}

}  // namespace

const CliCommand kGuiCommand{"gui", "FILE [--json]",
                             "the GUI layout of FILE, the brand Gui finds and the status line",
                             DefineGui};
const CliCommand kGuiInstallCommand{
    "gui install", "FILE BRAND|--from DONOR.bin [-o OUT]",
    "install the GUI of BRAND (the library's, else a stand-in), or the GUI chunk of DONOR.bin, "
    "into FILE (or OUT)",
    DefineGuiInstall};

}  // namespace velmora::cli
