// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

#include "app/window/View.h"
#include "common/TableLookup.h"

namespace velmora::app {

// The window's default geometry, every pixel size of it in one place. At its default size the
// window is as wide as its toolbar, or as the view shown where that is wider, and as tall as
// the toolbar, the view and the status bar; it can be made larger, and the chunk table grows
// with it.
inline constexpr QPoint kWindowPosition{287, 199};
inline constexpr int kWindowWidth = 433;
inline constexpr int kToolbarHeight = 45;
inline constexpr int kStatusBarHeight = 19;

// The toolbar's buttons and icons, and the animated picture at its right end.
inline constexpr QSize kToolbarButtonSize{34, 39};
inline constexpr QSize kToolbarIconSize{16, 16};
inline constexpr QSize kAnimationPanelSize{91, 39};
inline constexpr QRect kAnimationBox{8, 8, 73, 25};

// Where each view stands between the toolbar and the status bar (its box, whose top is the
// toolbar's bottom), and how tall it is above the status bar: a view may reach under the
// status bar, which then covers it.
struct ViewGeometry {
    View view;
    QRect box;
    int heightOverStatusBar;
    bool growsWithTheWindow;
};

// The chunk table makes the window wider; with the toolbar and the status bar it still fits
// a 1280 x 800 screen at twice the scale.
inline constexpr std::array<ViewGeometry, 3> kViewGeometry{{
    {View::BrandPanels, {0, 3, kWindowWidth, 185}, 177, false},
    {View::Logo, {7, 3, 418, 241}, 249, false},
    {View::ChunkTable, {0, 3, 600, 280}, 286, true},
}};

constexpr const ViewGeometry& ViewGeometryOf(View view) {
    return RowWhere(kViewGeometry, [=](const ViewGeometry& row) { return row.view == view; });
}

// In the logo view: the decoded logo and the chosen pictures' previews, and the largest box
// a logo of 350 lines or fewer is shown in.
inline constexpr QRect kLogoPictureBox{9, 8, 401, 226};
inline constexpr QSize kLargestSmallLogoBox{400, 226};

// In a brand panel: the frame around the radio buttons, their left edge and size (their tops
// are kBrandButtons'), and the preview of the chosen brand's GUI.
inline constexpr QRect kBrandFrameBox{12, 8, 409, 169};
inline constexpr int kBrandRadioLeft = 28;
inline constexpr QSize kBrandRadioSize{150, 22};
inline constexpr QRect kBrandPreviewBox{206, 30, 201, 121};

// The about box, centred on the screen, and its OK button; its labels stand where
// kAboutLabels puts them.
inline constexpr QSize kAboutBoxSize{222, 164};
inline constexpr QRect kAboutOkButtonBox{68, 132, 83, 25};

// The chunk table's comparison column at most.
inline constexpr int kComparedColumnWidth = 230;

}  // namespace velmora::app
