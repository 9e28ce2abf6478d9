// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

namespace velmora::app {

// Where the main window's parts stand. The window is as wide as its toolbar; a view below
// the toolbar places its controls at fixed points of the view area.
inline constexpr QPoint kWindowPosition{287, 199};
inline constexpr int kWindowWidth = 433;
inline constexpr int kToolbarHeight = 45;
inline constexpr int kStatusBarHeight = 19;

// In the view area, whose top is the toolbar's bottom.
inline constexpr QRect kBrandPanelBox{0, 3, kWindowWidth, 185};
inline constexpr QRect kLogoFrameBox{7, 3, 418, 241};
// The chunk table makes the window wider; with the toolbar and the status bar it still fits
// a 1280 x 800 screen at twice the scale.
inline constexpr QRect kChunkTableBox{0, 3, 600, 280};
// How tall each view is above the status bar: the brand panels' bottom edge lies under it.
inline constexpr int kBrandViewHeight = 177;
inline constexpr int kLogoViewHeight = 249;
inline constexpr int kChunkViewHeight = 286;

// In the logo frame: the decoded logo and the chosen pictures' previews.
inline constexpr QRect kLogoPictureBox{9, 8, 401, 226};

}  // namespace velmora::app
