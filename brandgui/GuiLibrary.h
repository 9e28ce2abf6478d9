// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "brandgui/GuiKinds.h"
#include "brandgui/LibraryGui.h"
#include "firmware/ImageBuffer.h"

namespace velmora::brandgui {

// The user's GUI library: at most one real GUI per brand and layout, taken from receivers'
// dumps, kept in UserDataFolder("guis") one file a GUI (LibraryGuiFile.h), each written
// all-or-nothing with mode 0600 and never through a link. Every function that reads the
// library refuses its folder as UserDataFolder does (a link, another user's, open to
// others) and a damaged file with velmora::Error naming it; one that only reads makes no
// folder.

// Whether an import replaces a GUI of the same brand and layout the library holds.
enum class ExistingGui { Refused, Replaced };

// Takes the GUI of the dump (LibraryGuiOfDump) into the library and returns it. A brand and
// layout already there is refused, unless `existing` says Replaced, with velmora::Error
// naming the dump and the GUI there; a failed write leaves the library as it was.
LibraryGui ImportGui(const firmware::Image& dump, ExistingGui existing);

// The library's GUI of the brand for the layout; none when it holds none.
std::optional<LibraryGui> LibraryGuiFor(Layout layout, Brand brand);

// What an installation of a brand's GUI into a layout takes.
enum class GuiOrigin {
    Library,  // the library's real GUI
    StandIn,  // only the carried stand-in Velmora made: a receiver flashed with it has no menu
    None,     // the layout offers no such brand
};

// One GUI an installation can take: the library's where it holds one, else the carried
// stand-in.
struct GuiOffer {
    Layout layout;
    Brand brand;
    std::optional<LibraryGui> library;

    GuiOrigin origin() const { return library ? GuiOrigin::Library : GuiOrigin::StandIn; }
};

// Every brand of each layout that Velmora carries a GUI of, by layout (kGuiLayouts order)
// and brand (kBrandNames order), with the library's GUI where there is one.
std::vector<GuiOffer> GuiOffers();

// Where the GUI of the brand for the layout comes from, as an installation takes it.
GuiOrigin GuiOriginOf(Layout layout, Brand brand);

// What a user is told before a stand-in is installed: the brand's carried GUI for the
// layout is made by Velmora, and a receiver flashed with it has no working menu.
std::string StandInWarning(Layout layout, Brand brand);

// The target's bytes with the library's GUI installed as ImageWithDonorGui installs the
// same chunk from its dump: byte for byte the same result. Refused with velmora::Error
// when it does not fit the target.
std::vector<std::uint8_t> ImageWithLibraryGui(const firmware::Image& target, const LibraryGui& gui);

// Installs the library's GUI into the firmware file as ImageWithLibraryGui does and writes
// the result to `outFile` as InstallDonorGui writes a donor's.
void InstallLibraryGui(const std::string& firmwareFile, const LibraryGui& gui,
                       const std::string& outFile);

}  // namespace velmora::brandgui
