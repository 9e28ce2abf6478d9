// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>

#include "app/window/Unit1.h"
#include "brandgui/GuiKinds.h"
#include "brandgui/GuiPackages.h"
#include "common/TableLookup.h"

class QFrame;
class QLabel;
class QRadioButton;

namespace velmora::app {

// The controls of each brand in each layout's brand panel: its radio button (and where it
// stands) and its preview. Within a layout, in the order the save button tests the radio
// buttons; that is also the order the previews are stacked in.
struct BrandControls {
    brandgui::Layout layout;
    brandgui::Brand brand;
    QRadioButton* TForm1::*radio;
    int radioTop;
    QLabel* TForm1::*preview;
};

// clang-format off
inline constexpr std::array<BrandControls, 9> kBrandControls{{
    {brandgui::Layout::F0000, brandgui::Brand::Condor,    &TForm1::RadioButton1, 28, &TForm1::Image17},
    {brandgui::Layout::F0000, brandgui::Brand::DigiClass, &TForm1::RadioButton2, 60, &TForm1::Image4},
    {brandgui::Layout::F0000, brandgui::Brand::Fte,       &TForm1::RadioButton3, 92, &TForm1::Image2},
    {brandgui::Layout::F0000, brandgui::Brand::Starsat,   &TForm1::RadioButton4, 124, &TForm1::Image3},
    {brandgui::Layout::A0000, brandgui::Brand::Condor,    &TForm1::RadioButton5, 22, &TForm1::Image9},
    {brandgui::Layout::A0000, brandgui::Brand::DigiClass, &TForm1::RadioButton6, 50, &TForm1::Image10},
    {brandgui::Layout::A0000, brandgui::Brand::Fte,       &TForm1::RadioButton7, 78, &TForm1::Image11},
    {brandgui::Layout::A0000, brandgui::Brand::Starsat,   &TForm1::RadioButton8, 106, &TForm1::Image13},
    {brandgui::Layout::A0000, brandgui::Brand::Starnet,   &TForm1::RadioButton9, 134, &TForm1::Image12},
}};
// clang-format on

// Every brand the window offers has its carried GUI.
static_assert(std::ranges::all_of(kBrandControls, [](const BrandControls& row) {
    return brandgui::FindGuiChunk(row.layout, row.brand) != nullptr;
}));

constexpr const BrandControls& BrandControlsOf(brandgui::Layout layout, brandgui::Brand brand) {
    return RowWhere(kBrandControls, [=](const BrandControls& row) {
        return row.layout == layout && row.brand == brand;
    });
}

// Each layout's brand panel: the panel, the frame its previews lie in and its save button.
struct LayoutControls {
    brandgui::Layout layout;
    QFrame* TForm1::*panel;
    QFrame* TForm1::*previewFrame;
    TToolButton* TForm1::*save;
};

inline constexpr std::array<LayoutControls, 2> kLayoutControls{{
    {brandgui::Layout::F0000, &TForm1::Panel1, &TForm1::Panel1, &TForm1::ToolButton10},
    {brandgui::Layout::A0000, &TForm1::Panel7, &TForm1::Panel4, &TForm1::ToolButton11},
}};

constexpr const LayoutControls& LayoutControlsOf(brandgui::Layout layout) {
    return RowWhere(kLayoutControls,
                    [=](const LayoutControls& row) { return row.layout == layout; });
}

}  // namespace velmora::app
