// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>

#include "app/window/MainWindow.h"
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
    QRadioButton* MainWindow::*radio;
    int radioTop;
    QLabel* MainWindow::*preview;
};

// clang-format off
inline constexpr std::array<BrandControls, 9> kBrandControls{{
    {brandgui::Layout::F0000, brandgui::Brand::Condor,    &MainWindow::condorRadioF0000, 28, &MainWindow::condorPreviewF0000},
    {brandgui::Layout::F0000, brandgui::Brand::DigiClass, &MainWindow::digiClassRadioF0000, 60, &MainWindow::digiClassPreviewF0000},
    {brandgui::Layout::F0000, brandgui::Brand::Fte,       &MainWindow::fteRadioF0000, 92, &MainWindow::ftePreviewF0000},
    {brandgui::Layout::F0000, brandgui::Brand::Starsat,   &MainWindow::starsatRadioF0000, 124, &MainWindow::starsatPreviewF0000},
    {brandgui::Layout::A0000, brandgui::Brand::Condor,    &MainWindow::condorRadioA0000, 22, &MainWindow::condorPreviewA0000},
    {brandgui::Layout::A0000, brandgui::Brand::DigiClass, &MainWindow::digiClassRadioA0000, 50, &MainWindow::digiClassPreviewA0000},
    {brandgui::Layout::A0000, brandgui::Brand::Fte,       &MainWindow::fteRadioA0000, 78, &MainWindow::ftePreviewA0000},
    {brandgui::Layout::A0000, brandgui::Brand::Starsat,   &MainWindow::starsatRadioA0000, 106, &MainWindow::starsatPreviewA0000},
    {brandgui::Layout::A0000, brandgui::Brand::Starnet,   &MainWindow::starnetRadioA0000, 134, &MainWindow::starnetPreviewA0000},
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
    QFrame* MainWindow::*panel;
    QFrame* MainWindow::*previewFrame;
    SaveTarget save;
};

inline constexpr std::array<LayoutControls, 2> kLayoutControls{{
    {brandgui::Layout::F0000, &MainWindow::brandPanelF0000, &MainWindow::brandPanelF0000,
     SaveTarget::GuiF0000},
    {brandgui::Layout::A0000, &MainWindow::brandPanelA0000, &MainWindow::previewFrameA0000,
     SaveTarget::GuiA0000},
}};

constexpr const LayoutControls& LayoutControlsOf(brandgui::Layout layout) {
    return RowWhere(kLayoutControls,
                    [=](const LayoutControls& row) { return row.layout == layout; });
}

}  // namespace velmora::app
