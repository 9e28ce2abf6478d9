#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/AsciiText.h"
#include "common/TableLookup.h"

namespace velmora::gui {

// The receiver brands whose GUIs Velmora carries; Starnet exists only in the 0xA0000 layout.
enum class Brand { Condor, DigiClass, Fte, Starsat, Starnet };

// Where an image keeps its GUI chunk: at 0xA0000 (uncompressed GUI data) or at 0xF0000
// (GUI data as a zlib stream).
enum class Layout { A0000, F0000 };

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

// The brand a user names, in any case; none for a name no brand has.
constexpr std::optional<Brand> BrandNamed(std::string_view name) {
    for (const BrandName& row : kBrandNames) {
        if (EqualsIgnoringAsciiCase(row.name, name)) return row.brand;
    }
    return std::nullopt;
}

}  // namespace velmora::gui
