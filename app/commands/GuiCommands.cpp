// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI swap commands of the main window: Gui shows the brand panel of the image's layout
// with the installed brand chosen, the radio buttons choose a brand, and the save buttons
// install the chosen brand's carried GUI into the firmware file.
#include <QAction>
#include <cstdint>
#include <optional>
#include <span>

#include "app/window/CommandActions.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/WindowGeometry.h"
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

SaveTarget SaveTargetOf(Layout layout) {
    return layout == Layout::F0000 ? SaveTarget::GuiF0000 : SaveTarget::GuiA0000;
}

}  // namespace

void MainWindow::showBrandPanel() {
    if (image_.CurrentFirmwareFile.empty() || !firmware::HasBootloaderAndMainCode(image_)) {
        return;
    }
    windowStatus->showState(QStringLiteral("Progress"));
    logoPanel->nextLogo = decoder::Logo::Boot;
    if (firmware::IsMaincodeCS(image_)) {
        dialogs_.ShowMessage(this, QStringLiteral("Coming soon..."));
        return;
    }
    choosePictureAction->setVisible(false);
    withdrawSave(SaveKind::Logo);
    firmware::LoadImage(image_, image_.CurrentFirmwareFile);
    hideViews();

    paintGuiPanels(brandgui::GuiPanelsOf(image_));
}

void MainWindow::paintGuiPanels(const brandgui::GuiPanels& panels) {
    const brandgui::LayoutPanel& a = panels.Of(Layout::A0000);
    const brandgui::LayoutPanel& f = panels.Of(Layout::F0000);
    if (panels.AnyShown()) {
        viewArea->setHeightOverStatusBar(kBrandViewHeight);
        // An image of both layouts ends with both panels and no save.
        withdrawSave(SaveKind::Gui);
        for (const brandgui::LayoutPanel& panel : panels.layouts) {
            if (panel.offersSave) offerSave(SaveTargetOf(panel.layout));
        }
    }
    for (const brandgui::LayoutPanel& panel : panels.layouts) {
        if (panel.shown) brandPanel(panel.layout).show();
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
        brandPanel(panel.layout).choose(brand);
    }
}

void MainWindow::showMarkPreviews(const brandgui::LayoutPanel& panel) {
    BrandPanel& shown = brandPanel(panel.layout);
    for (const Brand brand : panel.previews) shown.setPreviewVisible(brand, true);
    if (panel.hiddenPreview) shown.setPreviewVisible(*panel.hiddenPreview, false);
}

void MainWindow::installChosenGui(Layout layout) {
    const BrandPanel& panel = brandPanel(layout);
    if (panel.isHidden()) return;
    if (dialogs_.Confirm(this, QStringLiteral("Do You Want To Change?")) != Dialogs::Answer::Yes) {
        return;
    }
    if (const std::optional<Brand> brand = panel.chosenBrand()) {
        installGui(*brandgui::FindGuiChunk(layout, *brand));
    }
}

void MainWindow::installGui(const brandgui::GuiChunk& slot) {
    // The carried package, in memory, as velmora-cli's gui install takes it.
    const std::span<const std::uint8_t> package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload();
    document_->change(
        ToQString(brandgui::NameOf(slot.brand)) + ' ' +
            ToQString(SaveOfferOf(offeredSave_).changeName),
        [&](const firmware::Image& held) {
            return brandgui::ImageWithGuiInstalled(held, package, slot);
        },
        [this] { showBrandPanel(); });
    windowStatus->showChunkLine(
        BytesAsText(brandgui::GuiStatusLine(image_, slot.layout, slot.dateLabel)));
    windowStatus->showState(QStringLiteral("Success!!"));
}

}  // namespace velmora::app
