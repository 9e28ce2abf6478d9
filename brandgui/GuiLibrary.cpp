// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/GuiLibrary.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "brandgui/DonorGui.h"
#include "brandgui/GuiDetection.h"
#include "brandgui/GuiPackages.h"
#include "brandgui/LibraryGuiFile.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "common/UserDataFolder.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {
namespace {

constexpr std::string_view kLibraryFolder = "guis";

// A library file holds a chunk of at most a layout's room and two short texts.
constexpr std::size_t kLargestLibraryFile = 256 * 1024;

// "Starsat-0xF0000.gui": the file of a brand's GUI for a layout.
std::string FileNameOf(Layout layout, Brand brand) {
    return std::string(NameOf(brand)) + '-' + std::string(firmware::LayoutName(layout)) + ".gui";
}

std::string Described(Layout layout, Brand brand) {
    return "the " + std::string(NameOf(brand)) + " GUI of the " +
           std::string(firmware::LayoutName(layout)) + " layout";
}

// Whether the library file is there: a link or anything else by its name counts, so that
// an import never takes its place unasked.
bool IsThere(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) return true;
    if (errno == ENOENT) return false;
    throw Error("Cannot read " + path + ": " + std::strerror(errno));
}

std::optional<LibraryGui> ReadLibraryGui(const std::string& folder, Layout layout, Brand brand) {
    const std::string path = folder + FileNameOf(layout, brand);
    if (!IsThere(path)) return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes =
        ReadFileUpTo(path, kLargestLibraryFile, FinalLink::Refused);
    if (!bytes) {
        throw Error(path + " in the GUI library is damaged: it holds more than " +
                    std::to_string(kLargestLibraryFile) + " bytes");
    }
    return LibraryGuiOfFileBytes(*bytes, layout, brand, path);
}

// The library's GUI as the source of an installation, named as its file is.
firmware::Image SourceOf(const LibraryGui& gui) {
    return ImageOfGuiChunk(gui.chunk, gui.layout,
                           "the GUI library's " + FileNameOf(gui.layout, gui.brand));
}

}  // namespace

LibraryGui ImportGui(const firmware::Image& dump, ExistingGui existing) {
    const LibraryGui gui = LibraryGuiOfDump(dump);
    const std::string refusal = "Cannot import the GUI of " + dump.CurrentFirmwareFile + ": ";
    const std::string folder = UserDataFolder(kLibraryFolder);
    const std::string path = folder + FileNameOf(gui.layout, gui.brand);
    if (existing == ExistingGui::Refused && IsThere(path)) {
        throw Error(refusal + "the library already holds " + Described(gui.layout, gui.brand) +
                    " (" + path + "), and replacing it was not asked for");
    }
    try {
        ReplaceFile(path, LibraryGuiFileBytes(gui), 0600, ExistingFile::Replace);
    } catch (const Error& failure) {
        throw Error(refusal + failure.what());
    }
    return gui;
}

std::optional<LibraryGui> LibraryGuiFor(Layout layout, Brand brand) {
    const std::optional<std::string> folder = ExistingUserDataFolder(kLibraryFolder);
    if (!folder) return std::nullopt;
    return ReadLibraryGui(*folder, layout, brand);
}

std::vector<GuiOffer> GuiOffers() {
    const std::optional<std::string> folder = ExistingUserDataFolder(kLibraryFolder);
    std::vector<GuiOffer> offers;
    for (const firmware::GuiLayoutPlace& place : firmware::kGuiLayouts) {
        for (const BrandName& row : kBrandNames) {
            if (FindGuiChunk(place.layout, row.brand) == nullptr) continue;
            offers.push_back(
                {place.layout, row.brand,
                 folder ? ReadLibraryGui(*folder, place.layout, row.brand) : std::nullopt});
        }
    }
    return offers;
}

GuiOrigin GuiOriginOf(Layout layout, Brand brand) {
    if (FindGuiChunk(layout, brand) == nullptr) return GuiOrigin::None;
    return LibraryGuiFor(layout, brand) ? GuiOrigin::Library : GuiOrigin::StandIn;
}

std::string StandInWarning(Layout layout, Brand brand) {
    return "The " + std::string(NameOf(brand)) + " GUI of the " +
           std::string(firmware::LayoutName(layout)) +
           " layout is a stand-in made by Velmora, not " + std::string(NameOf(brand)) +
           "'s own menu: a receiver flashed with it has no working menu";
}

std::vector<std::uint8_t> ImageWithLibraryGui(const firmware::Image& target,
                                              const LibraryGui& gui) {
    RequireImageOfLayout(target, gui.layout);
    return ImageWithGuiChunkOf(target, SourceOf(gui), gui.layout);
}

void InstallLibraryGui(const std::string& firmwareFile, const LibraryGui& gui,
                       const std::string& outFile) {
    InstallGuiChunkOf(firmwareFile, SourceOf(gui), gui.layout, outFile);
}

}  // namespace velmora::brandgui
