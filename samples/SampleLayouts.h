#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "gui/GuiKinds.h"
#include "samples/LogoChunks.h"

namespace velmora::samples {

// Where each GUI layout keeps its GUI chunk.
constexpr std::uint32_t GuiChunkAt(gui::Layout layout) {
    return layout == gui::Layout::A0000 ? 0xA0000 : 0xF0000;
}

// Bytes written over the start of a pseudo-random payload.
struct PayloadStamp {
    std::uint32_t at = 0;  // from the start of the payload
    std::string_view bytes;
};

// One sample firmware image per receiver family. The bootloader version, the main code
// name, the main code stamp and the GUI layout are what identification tells the
// families by; each row satisfies its own family's rule and no other family's.
struct SampleLayout {
    std::string_view family;  // written as <family>.bin
    std::string_view bootloaderVersion;
    std::string_view mainCodeName;
    PayloadStamp mainCodeStamp;
    std::uint32_t mainCodeSize;  // payload bytes
    std::string_view mainCodeVersion;
    std::string_view buildDate;  // of the bootloader and the main code
    gui::Layout guiLayout;
    gui::Brand guiBrand;
    std::span<const LogoChunk> logos;
    std::uint32_t userDataAt;
};

// clang-format off
inline constexpr std::array<SampleLayout, 5> SampleLayouts{{
    // family    bootloader  main code     stamp           size     version  date
    //   GUI layout          GUI brand             logos             user data at
    {"alpha",   "SMT01.08", "maincodeB",  {},             0x7D3A4, "2.1.4", "2006-9-14",
       gui::Layout::A0000, gui::Brand::Fte,       A0000LayoutLogos, 0xC0000},
    {"beta",    "SMT03.12", "maincodeC",  {0x00, "CODE"}, 0xC4E10, "3.0.2", "2007-3-2",
       gui::Layout::F0000, gui::Brand::Starsat,   F0000LayoutLogos, 0x110000},
    {"gamma",   "SMT03.05", "maincodeB",  {},             0xD1B88, "2.7.1", "2007-1-22",
       gui::Layout::F0000, gui::Brand::Condor,    F0000LayoutLogos, 0x110000},
    {"delta",   "SMT03.21", "maincodeC",  {0x69, "SK"},   0xC9F2C, "3.1.0", "2007-07-09",
       gui::Layout::F0000, gui::Brand::DigiClass, F0000LayoutLogos, 0x110000},
    {"epsilon", "SMT03.30", "maincodeCS", {},             0xDA6F0, "3.4.5", "2008-2-18",
       gui::Layout::F0000, gui::Brand::Fte,       F0000LayoutLogos, 0x110000},
}};
// clang-format on

}  // namespace velmora::samples
