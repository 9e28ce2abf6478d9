// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/GuiPanels.h"

#include <algorithm>

#include "brandgui/BrandMarks.h"
#include "brandgui/GuiDetection.h"
#include "common/TableLookup.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {

std::optional<Brand> LayoutPanel::Selected() const {
    if (marked.empty()) return std::nullopt;
    return marked.back();
}

const LayoutPanel& GuiPanels::Of(Layout layout) const {
    return RowWhere(layouts, [layout](const LayoutPanel& panel) { return panel.layout == layout; });
}

bool GuiPanels::AnyShown() const {
    return std::ranges::any_of(layouts, &LayoutPanel::shown);
}

BrandPanelState PanelAfterGui(const LayoutPanel& panel, const BrandPanelState& before) {
    BrandPanelState after = before;
    const bool chosenAnew =
        std::ranges::any_of(panel.marked, [&](Brand brand) { return before.chosen != brand; });
    const auto choose = [&] {
        if (!chosenAnew) return;
        after.chosen = panel.marked.back();
        after.previews = {*after.chosen};
    };
    const auto showMarkPreviews = [&] {
        after.previews.insert(after.previews.end(), panel.previews.begin(), panel.previews.end());
        if (panel.hiddenPreview) std::erase(after.previews, *panel.hiddenPreview);
        std::sort(after.previews.begin(), after.previews.end());
        after.previews.erase(std::unique(after.previews.begin(), after.previews.end()),
                             after.previews.end());
    };
    if (panel.layout == Layout::A0000) {
        choose();
        showMarkPreviews();
    } else {
        showMarkPreviews();
        choose();
    }
    return after;
}

GuiPanels GuiPanelsOf(const firmware::Image& image) {
    GuiPanels panels;
    // MarksThatHold tests both layouts in one call, and the inner loop picks each panel's share by
    // layout, keeping the tested order that Selected() relies on.
    const std::vector<BrandMark> holding = MarksThatHold(image);
    for (std::size_t i = 0; i < firmware::kGuiLayouts.size(); ++i) {
        LayoutPanel& panel = panels.layouts[i];
        panel.layout = firmware::kGuiLayouts[i].layout;
        panel.shown = firmware::UsesLayout(image, panel.layout);
        for (const BrandMark& mark : holding) {
            // Marks count whether or not the panel is shown: a mark without the layout's "Script"
            // still selects its brand.
            if (mark.layout != panel.layout) continue;
            panel.marked.push_back(mark.brand);
            if (mark.showsPreview) panel.previews.push_back(mark.brand);
        }
        // Tested apart from the marks above, so "AAA" alone sets hiddenPreview while marked stays
        // empty.
        if (kFtePreviewHideMark.layout == panel.layout && MarkHolds(image, kFtePreviewHideMark)) {
            panel.hiddenPreview = kFtePreviewHideMark.brand;
        }
        panel.statusLine = GuiStatusLine(image, panel.layout);
        if (!panel.marked.empty()) panels.statusLine = panel.statusLine;
    }
    // A second pass, because the count needs both panels' shown. Within the first loop the later
    // panel would still hold its default false, and an image using both layouts would offer a save
    // on the first.
    for (LayoutPanel& panel : panels.layouts) {
        panel.offersSave =
            panel.shown && std::ranges::count_if(panels.layouts, &LayoutPanel::shown) == 1;
    }
    return panels;
}

}  // namespace velmora::brandgui
