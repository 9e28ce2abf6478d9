// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/AsciiText.h"
#include "common/TableLookup.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {

// The receiver brands whose GUIs Velmora carries; Starnet exists only in the 0xA0000 layout.
enum class Brand { Condor, DigiClass, Fte, Starsat, Starnet };

// The GUI layouts are the image's (firmware/ImageLayout.h); the GUI commands name them
// often.
using firmware::Layout;

struct BrandName {
    Brand brand;
    std::string_view name;
};

inline constexpr std::array<BrandName, 5> kBrandNames{{
    {Brand::Condor, "Condor"},
    {Brand::DigiClass, "DigiClass"},
    {Brand::Fte, "Fte"},
    {Brand::Starsat, "Starsat"},
    {Brand::Starnet, "Starnet"},
}};

constexpr std::string_view NameOf(Brand brand) {
    return RowWhere(kBrandNames, [brand](const BrandName& row) { return row.brand == brand; }).name;
}

// Every brand's name, for a message: "Condor, DigiClass, Fte, Starsat or Starnet".
inline std::string BrandNameList() {
    std::string list;
    for (const BrandName& row : kBrandNames) {
        if (!list.empty()) list += &row == &kBrandNames.back() ? " or " : ", ";
        list += row.name;
    }
    return list;
}

// The brand a user names, in any case; none for a name no brand has.
constexpr std::optional<Brand> BrandNamed(std::string_view name) {
    for (const BrandName& row : kBrandNames) {
        if (EqualsIgnoringAsciiCase(row.name, name)) return row.brand;
    }
    return std::nullopt;
}

}  // namespace velmora::brandgui
