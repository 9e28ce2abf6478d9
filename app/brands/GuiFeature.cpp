// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/brands/GuiFeature.h"

#include <QAction>
#include <cstdint>
#include <optional>
#include <span>

#include "app/brands/BrandPanel.h"
#include "app/dialogs/Dialogs.h"
#include "app/document/FirmwareDocument.h"
#include "app/window/CommandActions.h"
#include "app/window/QtText.h"
#include "app/window/ViewStack.h"
#include "app/window/WindowStatusBar.h"
#include "brandgui/GuiDetection.h"
#include "brandgui/GuiInstall.h"
#include "brandgui/GuiLibrary.h"
#include "brandgui/GuiPackages.h"
#include "brandgui/GuiPanels.h"
#include "brandgui/LibraryGui.h"
#include "common/TableLookup.h"
#include "firmware/ImageCheck.h"
#include "firmware/ImageLayout.h"
#include "payloads/EmbeddedResources.h"
#include "payloads/ResourceImage.h"

namespace velmora::app {
namespace {

using brandgui::Brand;
using brandgui::Layout;

SaveTarget SaveTargetOf(Layout layout) {
    return layout == Layout::F0000 ? SaveTarget::GuiF0000 : SaveTarget::GuiA0000;
}

// The history's name of a brand's GUI installed into a layout, where it shows.
FileChange GuiInstalled(Brand brand, Layout layout) {
    FileChange what;
    what.description = ToQString(brandgui::NameOf(brand)) + ' ' +
                       ToQString(SaveOfferOf(SaveTargetOf(layout)).changeName);
    what.part = ChangedPart::Gui;
    what.layout = layout;
    return what;
}

}  // namespace

GuiFeature::GuiFeature(const WindowParts& parts, QObject* parent)
    : QObject(parent),
      parts_(parts),
      view_(new QWidget(&parts.window)),
      actions_(MakeActions(Feature::BrandGui, this)),
      saveAction_(ActionOf(actions_, "saveGui")),
      importDialog_{QStringLiteral("Import GUI from a dump"),
                    QStringLiteral("Firmware|*.bin|Everything|*"),
                    {},
                    {}} {
    setObjectName(QStringLiteral("guiFeature"));
    panels_ = {new BrandPanel(Layout::F0000, view_), new BrandPanel(Layout::A0000, view_)};
    for (BrandPanel* panel : panels_) panel->hide();
    view_->hide();
    connect(ActionOf(actions_, "gui"), &QAction::triggered, this,
            CommandOf(parts_, this, &GuiFeature::showBrandPanels));
    connect(saveAction_, &QAction::triggered, this, CommandOf(parts_, this, &GuiFeature::save));
    QAction* import = ActionOf(actions_, "importGui");
    connect(import, &QAction::triggered, this, CommandOf(parts_, this, &GuiFeature::importGui));
    // Its key works in the whole window; the brand panels offer it in their context menu.
    view_->addAction(import);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    saveAction_->setWhatsThis(
        QStringLiteral("Writes the change into the firmware file. Ctrl+Z takes it back."));
    connect(&parts_.document, &FirmwareDocument::opened, this, &GuiFeature::startOver);
    connect(&parts_.document, &FirmwareDocument::closed, this, &GuiFeature::startOver);
    connect(&parts_.document, &FirmwareDocument::changed, this, &GuiFeature::fileChanged);
    connect(&parts_.views, &ViewStack::switched, this, &GuiFeature::viewSwitched);
}

BrandPanel& GuiFeature::panelOf(Layout layout) const {
    return *RowWhere(panels_, [=](const BrandPanel* panel) { return panel->layout() == layout; });
}

void GuiFeature::offerSave(Layout layout) {
    const SaveOffer& offer = SaveOfferOf(SaveTargetOf(layout));
    offeredLayout_ = layout;
    Describe(*saveAction_, offer.iconIndex, offer.description);
    saveAction_->setVisible(true);
}

SaveTarget GuiFeature::offeredSave() const {
    return SaveTargetOf(offeredLayout_);
}

void GuiFeature::startOver() {
    for (BrandPanel* panel : panels_) {
        panel->hidePreviews();
        panel->hide();
    }
    view_->hide();
    saveAction_->setVisible(false);
    if (parts_.views.shown() == View::BrandPanels) parts_.views.show(View::None);
}

void GuiFeature::viewSwitched(View view) {
    if (view != View::BrandPanels) saveAction_->setVisible(false);
}

void GuiFeature::fileChanged(const FileChange& what, ChangeStep step) {
    // A GUI change undone or redone shows the brand panels again.
    if (what.part == ChangedPart::Gui && step != ChangeStep::Made) showBrandPanels();
}

void GuiFeature::showBrandPanels() {
    FirmwareDocument& document = parts_.document;
    if (!document.isOpen() || !firmware::HasBootloaderAndMainCode(document.image())) return;
    parts_.status.showState(QStringLiteral("Progress"));
    if (firmware::IsMaincodeCS(document.image())) {
        parts_.dialogs.ShowMessage(&parts_.window, QStringLiteral("Coming soon..."));
        return;
    }
    // The panels show the file as it is now.
    document.reload();
    markLibraryGuis();
    paintPanels(brandgui::GuiPanelsOf(document.image()));
}

void GuiFeature::paintPanels(const brandgui::GuiPanels& panels) {
    for (BrandPanel* panel : panels_) panel->hide();
    bool anyShown = false;
    for (const brandgui::LayoutPanel& layout : panels.layouts) {
        BrandPanel& panel = panelOf(layout.layout);
        panel.showState(brandgui::PanelAfterGui(layout, panel.state()));
        panel.setVisible(layout.shown);
        anyShown = anyShown || layout.shown;
    }
    view_->setVisible(anyShown);
    if (!panels.AnyShown()) {
        parts_.views.show(View::BrandPanels);
    } else {
        parts_.views.showWithStatusBar(View::BrandPanels);
        // An image of both layouts ends with both panels and no save.
        saveAction_->setVisible(false);
        for (const brandgui::LayoutPanel& layout : panels.layouts) {
            if (layout.offersSave) offerSave(layout.layout);
        }
    }
    if (panels.statusLine) parts_.status.showChunkLine(BytesAsText(*panels.statusLine));
}

void GuiFeature::save() {
    const BrandPanel& panel = panelOf(offeredLayout_);
    if (panel.isHidden()) return;
    if (parts_.dialogs.Confirm(&parts_.window, QStringLiteral("Do You Want To Change?")) !=
        Dialogs::Answer::Yes) {
        return;
    }
    const std::optional<Brand> brand = panel.chosenBrand();
    if (!brand) return;
    if (const std::optional<brandgui::LibraryGui> real =
            brandgui::LibraryGuiFor(offeredLayout_, *brand)) {
        return installLibraryGui(*real);
    }
    // Only Velmora's stand-in: said in plain words, and No unless the user reads and agrees.
    if (!parts_.dialogs.Warn(&parts_.window,
                             ToQString(brandgui::StandInWarning(offeredLayout_, *brand)) +
                                 QStringLiteral("\n\nInstall the stand-in anyway?"))) {
        return;
    }
    installGui(*brandgui::FindGuiChunk(offeredLayout_, *brand));
}

void GuiFeature::installLibraryGui(const brandgui::LibraryGui& gui) {
    parts_.document.change(GuiInstalled(gui.brand, gui.layout), [&](const firmware::Image& held) {
        return brandgui::ImageWithLibraryGui(held, gui);
    });
    parts_.status.showChunkLine(
        BytesAsText(brandgui::GuiStatusLine(parts_.document.image(), gui.layout)));
    parts_.status.showState(QStringLiteral("Success!!"));
}

// The dump's GUI chunk, as it stands, into the library: a brand already there is replaced
// only after a question.
void GuiFeature::importGui() {
    if (!parts_.dialogs.Execute(&parts_.window, importDialog_)) return;
    const firmware::Image dump = firmware::ImageOfFile(EngineFileName(importDialog_.FileName));
    const brandgui::LibraryGui found = brandgui::LibraryGuiOfDump(dump);
    brandgui::ExistingGui existing = brandgui::ExistingGui::Refused;
    if (const std::optional<brandgui::LibraryGui> there =
            brandgui::LibraryGuiFor(found.layout, found.brand)) {
        const QString question =
            QStringLiteral(
                "The library holds a %1 GUI of the %2 layout already, from %3.\n\n"
                "Replace it with the one of %4?")
                .arg(ToQString(brandgui::NameOf(found.brand)),
                     ToQString(firmware::LayoutName(found.layout)), FileNameText(there->dumpName),
                     FileNameText(found.dumpName));
        if (!parts_.dialogs.Ask(&parts_.window, question)) return;
        existing = brandgui::ExistingGui::Replaced;
    }
    const brandgui::LibraryGui imported = brandgui::ImportGui(dump, existing);
    markLibraryGuis();
    parts_.status.showChunkLine(QStringLiteral("Imported: %1 GUI of the %2 layout, %3")
                                    .arg(ToQString(brandgui::NameOf(imported.brand)),
                                         ToQString(firmware::LayoutName(imported.layout)),
                                         BytesAsText(imported.statusLine)));
    parts_.status.showState(QStringLiteral("Success!!"));
}

void GuiFeature::markLibraryGuis() {
    const std::vector<brandgui::GuiOffer> offers = brandgui::GuiOffers();
    for (BrandPanel* panel : panels_) panel->markRealGuis(offers);
}

void GuiFeature::installGui(const brandgui::GuiChunk& slot) {
    // The carried package, in memory, as velmora-cli's gui install takes it.
    const std::span<const std::uint8_t> package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload();
    parts_.document.change(GuiInstalled(slot.brand, slot.layout), [&](const firmware::Image& held) {
        return brandgui::ImageWithGuiInstalled(held, package, slot);
    });
    parts_.status.showChunkLine(
        BytesAsText(brandgui::GuiStatusLine(parts_.document.image(), slot.layout, slot.dateLabel)));
    parts_.status.showState(QStringLiteral("Success!!"));
}

}  // namespace velmora::app
