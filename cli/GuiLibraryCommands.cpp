// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GuiLibraryCommands.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brandgui/GuiInstall.h"
#include "brandgui/GuiLibrary.h"
#include "brandgui/GuiPackages.h"
#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/TextTable.h"
#include "common/Error.h"
#include "common/TextEscape.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageLayout.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

struct ImportArgs {
    std::vector<std::string> dumps;
    bool replace = false;
};

// Imports each dump's GUI in turn, a refusal of one not stopping the others: a line on
// standard output for each GUI imported, one on standard error for each dump refused, and
// at the end the refused ones named again.
int RunGuiImport(const ImportArgs& args, CliRun io) {
    const brandgui::ExistingGui existing =
        args.replace ? brandgui::ExistingGui::Replaced : brandgui::ExistingGui::Refused;
    std::vector<std::string> refused;
    for (const std::string& dump : args.dumps) {
        try {
            const brandgui::LibraryGui gui =
                brandgui::ImportGui(firmware::ImageOfFile(dump), existing);
            io.out << io.shown(dump) << ": " << firmware::LayoutName(gui.layout) << ' '
                   << brandgui::NameOf(gui.brand) << ' ' << PrintableText(gui.statusLine) << '\n';
        } catch (const Error& refusal) {
            io.err << "velmora-cli: " << io.shown(refusal.what()) << '\n';
            refused.push_back(dump);
        }
    }
    if (refused.empty()) return 0;
    std::string names;
    for (const std::string& dump : refused) names += (names.empty() ? "" : ", ") + dump;
    io.err << "velmora-cli: " << refused.size() << " of " << args.dumps.size()
           << " dumps refused: " << io.shown(names) << '\n';
    return 2;
}

// The status line the brand's GUI shows once installed: the library's, else the carried
// stand-in's.
std::string StatusOf(const brandgui::GuiOffer& offer) {
    if (offer.library) return offer.library->statusLine;
    const brandgui::GuiChunk& slot = *brandgui::FindGuiChunk(offer.layout, offer.brand);
    return brandgui::CarriedStatusLine(
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload(),
        slot);
}

std::string_view OriginName(brandgui::GuiOrigin origin) {
    return origin == brandgui::GuiOrigin::Library ? "library" : "stand-in";
}

int RunGuiList(bool json, CliRun io) {
    const std::vector<brandgui::GuiOffer> offers = brandgui::GuiOffers();
    if (json) {
        std::vector<JsonObject> objects;
        for (const brandgui::GuiOffer& offer : offers) {
            const brandgui::LibraryGui* real = offer.library ? &*offer.library : nullptr;
            objects.push_back(
                JsonObject()
                    .text("layout", firmware::LayoutName(offer.layout))
                    .text("brand", brandgui::NameOf(offer.brand))
                    .text("gui", OriginName(offer.origin()))
                    .text("status", StatusOf(offer))
                    .textOrNull("dump", real ? std::optional<std::string_view>(real->dumpName)
                                             : std::nullopt)
                    .textOrNull("sha256", real ? std::optional<std::string_view>(real->dumpSha256)
                                               : std::nullopt));
        }
        WriteJsonArray(io.out, objects);
        return 0;
    }
    std::vector<TableRow> rows{{"LAYOUT", "BRAND", "GUI", "STATUS", "DUMP", "SHA-256"}};
    for (const brandgui::GuiOffer& offer : offers) {
        const bool real = offer.library.has_value();
        rows.push_back({std::string(firmware::LayoutName(offer.layout)),
                        std::string(brandgui::NameOf(offer.brand)),
                        std::string(OriginName(offer.origin())), PrintableText(StatusOf(offer)),
                        real ? io.shown(offer.library->dumpName) : "",
                        real ? offer.library->dumpSha256 : ""});
    }
    WriteTable(io.out, rows);
    return 0;
}

CommandRun DefineGuiImport(CLI::App& command) {
    auto args = std::make_shared<ImportArgs>();
    command.add_option("DUMP", args->dumps, "a receiver's dump whose GUI the library takes")
        ->required()
        ->type_name("");
    command.add_flag("--replace", args->replace,
                     "replace the library's GUI of the same brand and layout");
    return [args](CliRun io) { return RunGuiImport(*args, io); };
}

CommandRun DefineGuiList(CLI::App& command) {
    auto json = std::make_shared<bool>(false);
    AddJsonFlag(command, *json);
    return [json](CliRun io) { return RunGuiList(*json, io); };
}

}  // namespace

const CliCommand kGuiImportCommand{
    "gui import", "DUMP... [--replace]",
    "take the GUI of each receiver's dump into the GUI library, one per brand and layout",
    DefineGuiImport};
const CliCommand kGuiListCommand{
    "gui list", "[--json]",
    "per layout and brand: the library's GUI and its dump, or the carried stand-in", DefineGuiList};

}  // namespace velmora::cli
