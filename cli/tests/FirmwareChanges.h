// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/TableLookup.h"
#include "common/testing/TestFiles.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::cli {

// A velmora-cli command that changes a firmware file in place, as the tests of failing and
// killed writes run it.
struct FirmwareChange {
    std::string_view name;    // usable as a test name
    std::string_view family;  // the sample whose copy it changes
    std::vector<std::string> (*args)(const std::string& file);
};

inline void PrintTo(const FirmwareChange& change, std::ostream* out) {
    *out << change.name;
}

// The picture the logo changes take.
inline std::string ChangePicture() {
    return mpeg2lib::testing::SampleStills()[2].picture;
}

// gui install of a carried GUI and of a donor's, logo replace of each logo, and chunk
// replace of a logo chunk's payload.
inline constexpr FirmwareChange kFirmwareChanges[] = {
    {"GuiInstall", "delta",
     [](const std::string& file) {
         return std::vector<std::string>{"gui", "install", file, "Fte"};
     }},
    {"GuiInstallFromDonor", "delta",
     [](const std::string& file) {
         return std::vector<std::string>{"gui", "install", file, "--from",
                                         velmora::testing::SamplePath("gamma")};
     }},
    {"LogoReplaceBoot", "delta",
     [](const std::string& file) {
         return std::vector<std::string>{"logo", "replace", file, "boot", ChangePicture()};
     }},
    {"LogoReplaceRadio", "delta",
     [](const std::string& file) {
         return std::vector<std::string>{"logo", "replace", file, "radio", ChangePicture()};
     }},
    {"LogoReplaceRadioback", "alpha",
     [](const std::string& file) {
         return std::vector<std::string>{"logo", "replace", file, "radioback", ChangePicture()};
     }},
    {"ChunkReplace", "delta",
     [](const std::string& file) {
         return std::vector<std::string>{"chunk", "replace", file, "bootlogo",
                                         mpeg2lib::testing::SampleStills()[1].stream};
     }},
};

constexpr const FirmwareChange& FirmwareChangeNamed(std::string_view name) {
    return RowWhere(kFirmwareChanges,
                    [name](const FirmwareChange& row) { return row.name == name; });
}

}  // namespace velmora::cli
