#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/TableLookup.h"
#include "gui/GuiKinds.h"

namespace velmora::gui {

// Where each GUI layout keeps its GUI chunk in the firmware image. An image uses a layout
// when the chunk's name there begins with kGuiLayoutMark.
struct GuiLayoutPlace {
    Layout layout;
    std::uint32_t chunkAt;
};

inline constexpr std::array<GuiLayoutPlace, 2> kGuiLayouts{{
    {Layout::A0000, 0xA0000},
    {Layout::F0000, 0xF0000},
}};

inline constexpr std::string_view kGuiLayoutMark = "Script";

constexpr std::uint32_t GuiChunkAt(Layout layout) {
    return RowWhere(kGuiLayouts,
                    [layout](const GuiLayoutPlace& row) { return row.layout == layout; })
        .chunkAt;
}

}  // namespace velmora::gui
