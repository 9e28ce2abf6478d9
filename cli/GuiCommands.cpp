// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GuiCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/TextEscape.h"
#include "common/Error.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"
#include "firmware/ImageLayout.h"
#include "gui/DonorGui.h"
#include "gui/GuiDetection.h"
#include "gui/GuiInstall.h"
#include "gui/GuiPackages.h"
#include "gui/GuiPanels.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using gui::Layout;

// What Gui shows for each layout whose test holds: the brand it leaves selected and the
// GUI chunk's status line. Refused like the window refuses: no firmware image, or a
// maincodeCS image ("Coming soon...").
int RunGui(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 1, {"--json"});
    const firmware::Image image = firmware::ImageOfFile(parsed.positional[0]);
    gui::RequireGuiImage(image);
    std::vector<JsonObject> layouts;
    for (const gui::LayoutPanel& panel : gui::GuiPanelsOf(image).layouts) {
        if (!panel.shown) continue;
        const std::optional<gui::Brand> brand = panel.Selected();
        const std::optional<std::string_view> brandName =
            brand ? std::optional(gui::NameOf(*brand)) : std::nullopt;
        const std::string_view layoutName = firmware::LayoutName(panel.layout);
        if (parsed.has("--json")) {
            layouts.push_back(JsonObject()
                                  .text("layout", layoutName)
                                  .textOrNull("brand", brandName)
                                  .text("status", panel.statusLine));
        } else {
            io.out << layoutName << ' ' << brandName.value_or("none") << ' '
                   << PrintableText(panel.statusLine) << '\n';
        }
    }
    if (parsed.has("--json")) io.out << JsonObject().objects("layouts", layouts).str() << '\n';
    return 0;
}

// Installs a carried GUI (BRAND) or the GUI chunk of another image (--from DONOR) exactly
// as the window's save button does, into FILE or, with -o, into OUT; then prints the
// status line the window would show.
int RunGuiInstall(CommandArgs args, CliRun io) {
    const bool fromDonor = std::ranges::find(args, std::string("--from")) != args.end();
    const ParsedArgs parsed = ParseArgs(args, fromDonor ? 1 : 2, {}, {"-o", "--from"});
    const std::string& file = parsed.positional[0];
    const std::string out = parsed.value("-o").value_or(file);
    const firmware::Image image = firmware::ImageOfFile(file);
    const Layout layout = gui::LayoutForInstall(image);

    if (fromDonor) {
        const firmware::Image donor = firmware::ImageOfFile(*parsed.value("--from"));
        gui::InstallDonorGui(file, donor, layout, out);
        io.out << PrintableText(gui::GuiStatusLine(firmware::ImageOfFile(out), layout)) << '\n';
        return 0;
    }
    const std::string& name = parsed.positional[1];
    const std::optional<gui::Brand> brand = gui::BrandNamed(name);
    if (!brand) {
        throw Error("No brand named \"" + name + "\" (" + gui::BrandNameList() + ")");
    }
    const gui::GuiChunk* slot = gui::FindGuiChunk(layout, *brand);
    if (slot == nullptr) {
        throw Error("The " + std::string(firmware::LayoutName(layout)) + " layout of " + file +
                    " offers no " + std::string(gui::NameOf(*brand)) + " GUI");
    }
    const payloads::ResourceImage& package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot->resourceName);
    gui::InstallGui(file, package.payload(), *slot, out);
    io.out << PrintableText(gui::GuiStatusLine(firmware::ImageOfFile(out), layout, slot->dateLabel))
           << '\n';
    return 0;
}

}  // namespace

const CliCommand kGuiCommand{"gui", "FILE [--json]",
                             "the GUI layout of FILE, the brand Gui finds and the status line",
                             RunGui};
const CliCommand kGuiInstallCommand{
    "gui install", "FILE BRAND|--from DONOR.bin [-o OUT]",
    "install the carried GUI of BRAND, or the GUI chunk of DONOR.bin, into FILE (or OUT)",
    RunGuiInstall};

}  // namespace velmora::cli
