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
    std::string_view name;  // as messages and velmora-cli name the layout
};

inline constexpr std::array<GuiLayoutPlace, 2> kGuiLayouts{{
    {Layout::A0000, 0xA0000, "0xA0000"},
    {Layout::F0000, 0xF0000, "0xF0000"},
}};

inline constexpr std::string_view kGuiLayoutMark = "Script";

constexpr const GuiLayoutPlace& GuiLayoutOf(Layout layout) {
    return RowWhere(kGuiLayouts,
                    [layout](const GuiLayoutPlace& row) { return row.layout == layout; });
}

constexpr std::uint32_t GuiChunkAt(Layout layout) {
    return GuiLayoutOf(layout).chunkAt;
}

constexpr std::string_view LayoutName(Layout layout) {
    return GuiLayoutOf(layout).name;
}

}  // namespace velmora::gui
