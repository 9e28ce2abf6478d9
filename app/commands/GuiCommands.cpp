// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI swap commands of the main window: Gui shows the brand panel of the image's layout
// with the installed brand chosen, the radio buttons choose a brand, and the save buttons
// install the chosen brand's carried GUI into the firmware file.
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <cstdint>
#include <span>

#include "app/window/BrandControls.h"
#include "app/window/HideControls.h"
#include "app/window/QtText.h"
#include "app/window/Unit1.h"
#include "brandgui/GuiDetection.h"
#include "brandgui/GuiInstall.h"
#include "brandgui/GuiPackages.h"
#include "brandgui/GuiPanels.h"
#include "firmware/ImageCheck.h"
#include "payloads/EmbeddedResources.h"
#include "payloads/ResourceImage.h"

namespace velmora::app {
namespace {

using brandgui::Brand;
using brandgui::Layout;

constexpr int kStatusBarTopOverBrandPanel = 222;

}  // namespace

void TForm1::ToolButton12Click() {
    if (image_.CurrentFirmwareFile.empty() || !firmware::HasBootloaderAndMainCode(image_)) {
        return;
    }
    StatusBar1->Panels[0]->setText(QStringLiteral("Progress"));
    NextLogo = decoder::Logo::Boot;
    if (firmware::IsMaincodeCS(image_)) {
        dialogs_.ShowMessage(this, QStringLiteral("Coming soon..."));
        return;
    }
    HideControls({ToolButton2, ToolButton3, ToolButton5, ToolButton6, ToolButton7});
    firmware::LoadImage(image_, image_.CurrentFirmwareFile);
    HideControls({Panel1, Panel7, Image16, Image14, Image15, Bevel5});

    PaintGuiPanels(brandgui::GuiPanelsOf(image_));
}

void TForm1::PaintGuiPanels(const brandgui::GuiPanels& panels) {
    const brandgui::LayoutPanel& a = panels.Of(Layout::A0000);
    const brandgui::LayoutPanel& f = panels.Of(Layout::F0000);
    if (panels.AnyShown()) {
        StatusBar1->move(StatusBar1->x(), kStatusBarTopOverBrandPanel);
        // An image of both layouts ends with both panels and no save button.
        for (const brandgui::LayoutPanel& panel : panels.layouts) {
            (this->*LayoutControlsOf(panel.layout).save)->setVisible(panel.offersSave);
        }
    }
    for (const brandgui::LayoutPanel& panel : panels.layouts) {
        if (panel.shown) (this->*LayoutControlsOf(panel.layout).panel)->show();
    }
    // Selecting a radio button that is already selected runs nothing, so the order of the
    // steps decides which previews stay: the 0xA0000 marks select their brands before
    // their previews are shown, the 0xF0000 marks after.
    SelectMarkedBrands(a);
    if (panels.statusLine) StatusBar1->Panels[1]->setText(BytesAsText(*panels.statusLine));
    ShowMarkPreviews(f);
    SelectMarkedBrands(f);
    ShowMarkPreviews(a);
    if (panels.AnyShown()) StatusBar1->show();
}

void TForm1::SelectMarkedBrands(const brandgui::LayoutPanel& panel) {
    for (const Brand brand : panel.marked) {
        (this->*BrandControlsOf(panel.layout, brand).radio)->setChecked(true);
    }
}

void TForm1::ShowMarkPreviews(const brandgui::LayoutPanel& panel) {
    for (const Brand brand : panel.previews) {
        (this->*BrandControlsOf(panel.layout, brand).preview)->show();
    }
    if (panel.hiddenPreview) {
        (this->*BrandControlsOf(panel.layout, *panel.hiddenPreview).preview)->hide();
    }
}

void TForm1::ShowBrandPreview(Layout layout, Brand brand) {
    for (const BrandControls& row : kBrandControls) {
        if (row.layout == layout) (this->*row.preview)->setVisible(row.brand == brand);
    }
}

void TForm1::ApplyGui(Layout layout) {
    const LayoutControls& controls = LayoutControlsOf(layout);
    if ((this->*controls.panel)->isHidden()) return;
    if (dialogs_.Confirm(this, QStringLiteral("Do You Want To Change?")) != Dialogs::Answer::Yes) {
        return;
    }
    for (const BrandControls& row : kBrandControls) {
        if (row.layout == layout && (this->*row.radio)->isChecked()) {
            InstallBrandGui(*brandgui::FindGuiChunk(layout, row.brand));
            return;
        }
    }
}

void TForm1::ToolButton10Click() {
    ApplyGui(Layout::F0000);
}
void TForm1::ToolButton11Click() {
    ApplyGui(Layout::A0000);
}

void TForm1::InstallBrandGui(const brandgui::GuiChunk& slot) {
    // The carried package, in memory, as velmora-cli's gui install takes it.
    const std::span<const std::uint8_t> package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload();
    UndoableChange(
        [&](const firmware::Image& held) {
            return brandgui::ImageWithGuiInstalled(held, package, slot);
        },
        [this] { ToolButton12Click(); });
    StatusBar1->Panels[1]->setText(
        BytesAsText(brandgui::GuiStatusLine(image_, slot.layout, slot.dateLabel)));
    StatusBar1->Panels[0]->setText(QStringLiteral("Success!!"));
}

}  // namespace velmora::app
