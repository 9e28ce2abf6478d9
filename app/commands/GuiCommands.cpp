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
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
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

void MainWindow::showBrandPanel() {
    if (image_.CurrentFirmwareFile.empty() || !firmware::HasBootloaderAndMainCode(image_)) {
        return;
    }
    windowStatus->showState(QStringLiteral("Progress"));
    nextLogo = decoder::Logo::Boot;
    if (firmware::IsMaincodeCS(image_)) {
        dialogs_.ShowMessage(this, QStringLiteral("Coming soon..."));
        return;
    }
    choosePictureAction->setVisible(false);
    withdrawSave(SaveKind::Logo);
    firmware::LoadImage(image_, image_.CurrentFirmwareFile);
    HideControls({brandPanelF0000, brandPanelA0000, logoPicture, radioPicturePreview,
                  bootPicturePreview, logoFrame});

    paintGuiPanels(brandgui::GuiPanelsOf(image_));
}

void MainWindow::paintGuiPanels(const brandgui::GuiPanels& panels) {
    const brandgui::LayoutPanel& a = panels.Of(Layout::A0000);
    const brandgui::LayoutPanel& f = panels.Of(Layout::F0000);
    if (panels.AnyShown()) {
        windowStatus->move(windowStatus->x(), kStatusBarTopOverBrandPanel);
        // An image of both layouts ends with both panels and no save.
        withdrawSave(SaveKind::Gui);
        for (const brandgui::LayoutPanel& panel : panels.layouts) {
            if (panel.offersSave) offerSave(LayoutControlsOf(panel.layout).save);
        }
    }
    for (const brandgui::LayoutPanel& panel : panels.layouts) {
        if (panel.shown) (this->*LayoutControlsOf(panel.layout).panel)->show();
    }
    // Selecting a radio button that is already selected runs nothing, so the order of the
    // steps decides which previews stay: the 0xA0000 marks select their brands before
    // their previews are shown, the 0xF0000 marks after.
    selectMarkedBrands(a);
    if (panels.statusLine) windowStatus->showChunkLine(BytesAsText(*panels.statusLine));
    showMarkPreviews(f);
    selectMarkedBrands(f);
    showMarkPreviews(a);
    if (panels.AnyShown()) windowStatus->show();
}

void MainWindow::selectMarkedBrands(const brandgui::LayoutPanel& panel) {
    for (const Brand brand : panel.marked) {
        (this->*BrandControlsOf(panel.layout, brand).radio)->setChecked(true);
    }
}

void MainWindow::showMarkPreviews(const brandgui::LayoutPanel& panel) {
    for (const Brand brand : panel.previews) {
        (this->*BrandControlsOf(panel.layout, brand).preview)->show();
    }
    if (panel.hiddenPreview) {
        (this->*BrandControlsOf(panel.layout, *panel.hiddenPreview).preview)->hide();
    }
}

void MainWindow::showBrandPreview(Layout layout, Brand brand) {
    for (const BrandControls& row : kBrandControls) {
        if (row.layout == layout) (this->*row.preview)->setVisible(row.brand == brand);
    }
}

void MainWindow::installChosenGui(Layout layout) {
    const LayoutControls& controls = LayoutControlsOf(layout);
    if ((this->*controls.panel)->isHidden()) return;
    if (dialogs_.Confirm(this, QStringLiteral("Do You Want To Change?")) != Dialogs::Answer::Yes) {
        return;
    }
    for (const BrandControls& row : kBrandControls) {
        if (row.layout == layout && (this->*row.radio)->isChecked()) {
            installGui(*brandgui::FindGuiChunk(layout, row.brand));
            return;
        }
    }
}

void MainWindow::installGui(const brandgui::GuiChunk& slot) {
    // The carried package, in memory, as velmora-cli's gui install takes it.
    const std::span<const std::uint8_t> package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload();
    document_->change(
        [&](const firmware::Image& held) {
            return brandgui::ImageWithGuiInstalled(held, package, slot);
        },
        [this] { showBrandPanel(); });
    windowStatus->showChunkLine(
        BytesAsText(brandgui::GuiStatusLine(image_, slot.layout, slot.dateLabel)));
    windowStatus->showState(QStringLiteral("Success!!"));
}

}  // namespace velmora::app
