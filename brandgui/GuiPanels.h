// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "brandgui/GuiKinds.h"
#include "firmware/ImageBuffer.h"

namespace velmora::brandgui {

// What Gui shows of one GUI layout's brand panel for an image.
struct LayoutPanel {
    Layout layout;
    bool shown = false;       // the image uses the layout: its brand panel is shown
    bool offersSave = false;  // its save button is shown: the image uses this layout alone
    // The brands of the layout's marks that hold, in the order they are tested: their radio
    // buttons are selected in turn, so the last one stays selected.
    std::vector<Brand> marked;
    // The previews those marks show (a Condor preview is shown only through its radio
    // button), then the preview the "AAA" mark hides again.
    std::vector<Brand> previews;
    std::optional<Brand> hiddenPreview;
    std::string statusLine;  // the layout's GUI chunk status line

    // The brand the panel ends with selected; none when no mark of the layout holds.
    std::optional<Brand> Selected() const;
};

// What Gui shows for an image: both layouts' panels, in kGuiLayouts order.
struct GuiPanels {
    std::array<LayoutPanel, 2> layouts;
    // The status line the status bar ends with: that of the last layout with a mark that
    // holds; none when no mark holds, and the bar keeps its earlier text.
    std::optional<std::string> statusLine;

    const LayoutPanel& Of(Layout layout) const;
    // Whether the image uses either layout: the status bar is moved and shown, and the save
    // buttons take their visibility from the panels.
    bool AnyShown() const;
};

// What a layout's brand panel shows: the brand whose radio button is chosen, and the
// previews shown (in Brand order). A panel keeps both from one Gui to the next.
struct BrandPanelState {
    std::optional<Brand> chosen;
    std::vector<Brand> previews;

    bool operator==(const BrandPanelState&) const = default;
};

// The panel as Gui leaves it, from what it showed before. The marks that hold choose their
// brands in turn (the last stays chosen); choosing another brand than the chosen one shows
// its preview alone. The marks' previews are shown and the "AAA" mark's hidden: in the
// 0xA0000 layout after the marks have chosen, in the 0xF0000 layout before, so that there a
// brand chosen anew hides them again.
BrandPanelState PanelAfterGui(const LayoutPanel& panel, const BrandPanelState& before);

// The GUI detection of an image: which panels Gui shows, the brands its marks select, the
// previews and the status line, every rule in one place for the window and velmora-cli.
GuiPanels GuiPanelsOf(const firmware::Image& image);

}  // namespace velmora::brandgui
