// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "brandgui/GuiKinds.h"
#include "brandgui/GuiLibrary.h"
#include "brandgui/GuiPackages.h"
#include "brandgui/GuiPanels.h"

class QButtonGroup;
class QLabel;

namespace velmora::app {

// The brands each layout's panel offers, in the order of their radio buttons from the top;
// their previews are stacked in the same order, the last on top.
struct BrandButton {
    brandgui::Layout layout;
    brandgui::Brand brand;
    int top;  // of the radio button, in the panel
};

// clang-format off
inline constexpr std::array<BrandButton, 9> kBrandButtons{{
    {brandgui::Layout::F0000, brandgui::Brand::Condor,    28},
    {brandgui::Layout::F0000, brandgui::Brand::DigiClass, 60},
    {brandgui::Layout::F0000, brandgui::Brand::Fte,       92},
    {brandgui::Layout::F0000, brandgui::Brand::Starsat,   124},
    {brandgui::Layout::A0000, brandgui::Brand::Condor,    22},
    {brandgui::Layout::A0000, brandgui::Brand::DigiClass, 50},
    {brandgui::Layout::A0000, brandgui::Brand::Fte,       78},
    {brandgui::Layout::A0000, brandgui::Brand::Starsat,   106},
    {brandgui::Layout::A0000, brandgui::Brand::Starnet,   134},
}};
// clang-format on

// Every brand a panel offers has its carried GUI.
static_assert(std::ranges::all_of(kBrandButtons, [](const BrandButton& row) {
    return brandgui::FindGuiChunk(row.layout, row.brand) != nullptr;
}));

// One GUI layout's brand panel: a radio button per brand in a framed column on the left,
// and on the right the preview of the chosen brand's GUI. Choosing a brand, by a click or
// by choose(), shows its preview alone; choosing the chosen brand again changes nothing.
class BrandPanel : public QFrame {
    Q_OBJECT

  public:
    BrandPanel(brandgui::Layout layout, QWidget* parent);

    brandgui::Layout layout() const { return layout_; }
    void choose(brandgui::Brand brand);
    std::optional<brandgui::Brand> chosenBrand() const;

    // The brand chosen and the previews shown, and the panel showing them.
    brandgui::BrandPanelState state() const;
    void showState(const brandgui::BrandPanelState& state);
    // Marks each brand whose real GUI the user's library holds (of `offers`, the brands of
    // every layout) with a tick after its name, and tells in each radio button's tooltip
    // where its GUI comes from.
    void markRealGuis(const std::vector<brandgui::GuiOffer>& offers);
    // Hides the previews as a new file starts. The 0xF0000 panel's Condor preview is left
    // as it is: it shows from the start until a brand is chosen.
    void hidePreviews();

  public slots:
    // The brand's preview shown, the others of the panel hidden.
    void showPreview(brandgui::Brand brand);

  private:
    QLabel* previewOf(brandgui::Brand brand) const;
    void setPreviewVisible(brandgui::Brand brand, bool visible);

    brandgui::Layout layout_;
    QButtonGroup* brands_;
};

}  // namespace velmora::app
