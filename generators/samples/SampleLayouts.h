// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "brandgui/GuiKinds.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageLayout.h"

namespace velmora::samples {

// Bytes written over the start of a pseudo-random payload.
struct PayloadStamp {
    std::uint32_t at = 0;  // from the start of the payload
    std::string_view bytes;
};

// A family test of the main code chunk as a stamp of its payload.
consteval PayloadStamp MainCodeStamp(const firmware::BytesAt& test) {
    return {test.at - firmware::kMainCodeChunkAt - firmware::kChunkHeaderSize, test.bytes};
}

// One sample firmware image per receiver family. The bootloader version, the main code
// name, the main code stamp and the GUI layout are what identification tells the
// families by; each row satisfies its own family's rule and no other family's. An image
// carries the logos of its GUI layout.
struct SampleLayout {
    std::string_view family;  // written as <family>.bin
    std::string_view bootloaderVersion;
    std::string_view mainCodeName;
    PayloadStamp mainCodeStamp;
    std::uint32_t mainCodeSize;  // payload bytes
    std::string_view mainCodeVersion;
    std::string_view buildDate;  // of the bootloader and the main code
    brandgui::Layout guiLayout;
    brandgui::Brand guiBrand;
    std::uint32_t userDataAt;
};

// clang-format off
inline constexpr std::array<SampleLayout, 5> kSampleLayouts{{
    // family    bootloader  main code     stamp           size     version  date
    //   GUI layout          GUI brand             user data at
    {"alpha",   "SMT01.08", "maincodeB",  {},             0x7D3A4, "2.1.4", "2006-9-14",
       brandgui::Layout::A0000, brandgui::Brand::Fte,       0xC0000},
    {"beta",    "SMT03.12", "maincodeC",  MainCodeStamp(firmware::kCode), 0xC4E10, "3.0.2", "2007-3-2",
       brandgui::Layout::F0000, brandgui::Brand::Starsat,   0x110000},
    {"gamma",   "SMT03.05", "maincodeB",  {},             0xD1B88, "2.7.1", "2007-1-22",
       brandgui::Layout::F0000, brandgui::Brand::Condor,    0x110000},
    {"delta",   "SMT03.21", "maincodeC",  MainCodeStamp(firmware::kSk), 0xC9F2C, "3.1.0", "2007-07-09",
       brandgui::Layout::F0000, brandgui::Brand::DigiClass, 0x110000},
    {"epsilon", "SMT03.30", "maincodeCS", {},             0xDA6F0, "3.4.5", "2008-2-18",
       brandgui::Layout::F0000, brandgui::Brand::Fte,       0x110000},
}};
// clang-format on

}  // namespace velmora::samples
