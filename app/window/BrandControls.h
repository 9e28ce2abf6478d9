// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "app/window/Unit1.h"
#include "brandgui/GuiKinds.h"
#include "common/TableLookup.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace velmora::app {

// The controls of each brand in each layout's brand panel: its radio button (where it
// stands and the handler it runs when chosen), its preview and the hidden button whose
// handler installs its carried GUI. Within a layout, in the order the save button tests the
// radio buttons; that is also the order the previews are stacked in.
struct BrandControls {
    brandgui::Layout layout;
    brandgui::Brand brand;
    QRadioButton* TForm1::*radio;
    int radioTop;
    void (TForm1::*choose)();
    QLabel* TForm1::*preview;
    QPushButton* TForm1::*installButton;
    void (TForm1::*install)();
};

// clang-format off
inline constexpr std::array<BrandControls, 9> kBrandControls{{
    {brandgui::Layout::F0000, brandgui::Brand::Condor,    &TForm1::RadioButton1, 28,  &TForm1::RadioButton1Click,
     &TForm1::Image17, &TForm1::BitBtn5,  &TForm1::BitBtn5Click},
    {brandgui::Layout::F0000, brandgui::Brand::DigiClass, &TForm1::RadioButton2, 60,  &TForm1::RadioButton2Click,
     &TForm1::Image4,  &TForm1::BitBtn6,  &TForm1::BitBtn6Click},
    {brandgui::Layout::F0000, brandgui::Brand::Fte,       &TForm1::RadioButton3, 92,  &TForm1::RadioButton3Click,
     &TForm1::Image2,  &TForm1::BitBtn7,  &TForm1::BitBtn7Click},
    {brandgui::Layout::F0000, brandgui::Brand::Starsat,   &TForm1::RadioButton4, 124, &TForm1::RadioButton4Click,
     &TForm1::Image3,  &TForm1::BitBtn3,  &TForm1::BitBtn3Click},
    {brandgui::Layout::A0000, brandgui::Brand::Condor,    &TForm1::RadioButton5, 22,  &TForm1::RadioButton5Click,
     &TForm1::Image9,  &TForm1::BitBtn18, &TForm1::BitBtn18Click},
    {brandgui::Layout::A0000, brandgui::Brand::DigiClass, &TForm1::RadioButton6, 50,  &TForm1::RadioButton6Click,
     &TForm1::Image10, &TForm1::BitBtn19, &TForm1::BitBtn19Click},
    {brandgui::Layout::A0000, brandgui::Brand::Fte,       &TForm1::RadioButton7, 78,  &TForm1::RadioButton7Click,
     &TForm1::Image11, &TForm1::BitBtn20, &TForm1::BitBtn20Click},
    {brandgui::Layout::A0000, brandgui::Brand::Starsat,   &TForm1::RadioButton8, 106, &TForm1::RadioButton8Click,
     &TForm1::Image13, &TForm1::BitBtn21, &TForm1::BitBtn21Click},
    {brandgui::Layout::A0000, brandgui::Brand::Starnet,   &TForm1::RadioButton9, 134, &TForm1::RadioButton9Click,
     &TForm1::Image12, &TForm1::BitBtn22, &TForm1::BitBtn22Click},
}};
// clang-format on

constexpr const BrandControls& BrandControlsOf(brandgui::Layout layout, brandgui::Brand brand) {
    return RowWhere(kBrandControls, [=](const BrandControls& row) {
        return row.layout == layout && row.brand == brand;
    });
}

// Each layout's brand panel: the panel, the frame its previews lie in, its save button and
// the progress bar of its installs.
struct LayoutControls {
    brandgui::Layout layout;
    QFrame* TForm1::*panel;
    QFrame* TForm1::*previewFrame;
    TToolButton* TForm1::*save;
    QProgressBar* TForm1::*progress;
};

inline constexpr std::array<LayoutControls, 2> kLayoutControls{{
    {brandgui::Layout::F0000, &TForm1::Panel1, &TForm1::Panel1, &TForm1::ToolButton10,
     &TForm1::ProgressBar1},
    {brandgui::Layout::A0000, &TForm1::Panel7, &TForm1::Panel4, &TForm1::ToolButton11,
     &TForm1::ProgressBar2},
}};

constexpr const LayoutControls& LayoutControlsOf(brandgui::Layout layout) {
    return RowWhere(kLayoutControls,
                    [=](const LayoutControls& row) { return row.layout == layout; });
}

}  // namespace velmora::app
