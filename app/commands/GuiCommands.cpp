// The GUI swap commands of the main window: Gui shows the brand panel of the image's layout
// with the installed brand chosen, the radio buttons choose a brand, and the save buttons
// install the chosen brand's carried GUI into the firmware file.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <span>

#include "app/HideControls.h"
#include "app/QtText.h"
#include "app/Unit1.h"
#include "carried/EmbeddedResources.h"
#include "common/FileIo.h"
#include "firmware/ImageCheck.h"
#include "gui/GuiDetection.h"
#include "gui/GuiInstall.h"
#include "gui/GuiPackages.h"
#include "payloads/UnpackResource.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/UPath.h"

namespace velmora::app {
namespace {

using gui::Brand;
using gui::Layout;

// The brand choice of each layout's panel, in the order the save buttons test the radio
// buttons. The Condor previews are shown only through their radio buttons, never by a mark.
struct BrandControls {
    Layout layout;
    Brand brand;
    QRadioButton* TForm1::*radio;
    QLabel* TForm1::*preview;
    bool previewShownByMark;
    void (TForm1::*install)();
};

constexpr std::array<BrandControls, 9> kBrandControls{{
    {Layout::F0000, Brand::Condor, &TForm1::RadioButton1, &TForm1::Image17, false,
     &TForm1::BitBtn5Click},
    {Layout::F0000, Brand::DigiClass, &TForm1::RadioButton2, &TForm1::Image4, true,
     &TForm1::BitBtn6Click},
    {Layout::F0000, Brand::Fte, &TForm1::RadioButton3, &TForm1::Image2, true,
     &TForm1::BitBtn7Click},
    {Layout::F0000, Brand::Starsat, &TForm1::RadioButton4, &TForm1::Image3, true,
     &TForm1::BitBtn3Click},
    {Layout::A0000, Brand::Condor, &TForm1::RadioButton5, &TForm1::Image9, false,
     &TForm1::BitBtn18Click},
    {Layout::A0000, Brand::DigiClass, &TForm1::RadioButton6, &TForm1::Image10, true,
     &TForm1::BitBtn19Click},
    {Layout::A0000, Brand::Fte, &TForm1::RadioButton7, &TForm1::Image11, true,
     &TForm1::BitBtn20Click},
    {Layout::A0000, Brand::Starsat, &TForm1::RadioButton8, &TForm1::Image13, true,
     &TForm1::BitBtn21Click},
    {Layout::A0000, Brand::Starnet, &TForm1::RadioButton9, &TForm1::Image12, true,
     &TForm1::BitBtn22Click},
}};

constexpr const BrandControls& ControlsOf(Layout layout, Brand brand) {
    return RowWhere(kBrandControls, [=](const BrandControls& row) {
        return row.layout == layout && row.brand == brand;
    });
}

// Each layout's brand panel, its save button and the progress bar of its installs.
struct LayoutControls {
    Layout layout;
    QFrame* TForm1::*panel;
    TToolButton* TForm1::*save;
    QProgressBar* TForm1::*progress;
};

constexpr std::array<LayoutControls, 2> kLayoutControls{{
    {Layout::A0000, &TForm1::Panel7, &TForm1::ToolButton11, &TForm1::ProgressBar2},
    {Layout::F0000, &TForm1::Panel1, &TForm1::ToolButton10, &TForm1::ProgressBar1},
}};

constexpr const LayoutControls& LayoutControlsOf(Layout layout) {
    return RowWhere(kLayoutControls,
                    [=](const LayoutControls& row) { return row.layout == layout; });
}

constexpr int kStatusBarTopOverBrandPanel = 222;
constexpr std::string_view kPackageFile = "144.gps";
constexpr std::string_view kResourceCopy = "SET.txt";

}  // namespace

void TForm1::ToolButton12Click() {
    if (image_.CurrentFirmwareFile.empty() || !firmware::HasBootloaderAndMainCode(image_)) {
        return;
    }
    StatusBar1->Panels[0]->setText(QStringLiteral("Progress"));
    ToolButton9->Tag = 0;
    if (firmware::IsMaincodeCS(image_)) {
        dialogs_.ShowMessage(this, QStringLiteral("Coming soon..."));
        return;
    }
    HideControls({ToolButton2, ToolButton3, ToolButton5, ToolButton6, ToolButton7});
    firmware::LoadImage(image_, image_.CurrentFirmwareFile);
    HideControls({Edit2, Edit3, Panel2, Panel1, Panel7, Image16, Image14, Image15, Bevel5});

    const bool a = gui::LayoutHolds(image_, Layout::A0000);
    const bool b = gui::LayoutHolds(image_, Layout::F0000);
    if (a || b) StatusBar1->move(StatusBar1->x(), kStatusBarTopOverBrandPanel);
    // In this order, so that an image of both layouts ends with both panels and no save
    // button.
    if (a) ToolButton11->show();
    if (b) ToolButton10->show();
    if (a) ToolButton10->hide();
    if (b) ToolButton11->hide();
    if (a) Panel7->show();
    if (b) {
        Panel1->show();
        Panel2->hide();
    }

    const std::vector<gui::BrandMark> holding = gui::MarksThatHold(image_);
    const auto marksOf = [&](Layout layout) {
        std::vector<gui::BrandMark> marks;
        std::ranges::copy_if(holding, std::back_inserter(marks),
                             [=](const gui::BrandMark& m) { return m.mark.layout == layout; });
        return marks;
    };
    const auto selectBrand = [this](const gui::BrandMark& mark) {
        // Selecting a radio button that is already selected runs nothing.
        (this->*ControlsOf(mark.mark.layout, mark.brand).radio)->setChecked(true);
    };
    const auto showPreview = [this](const gui::BrandMark& mark) {
        const BrandControls& controls = ControlsOf(mark.mark.layout, mark.brand);
        if (controls.previewShownByMark) (this->*controls.preview)->show();
    };
    for (const gui::BrandMark& mark : marksOf(Layout::A0000)) selectBrand(mark);
    for (const Layout layout : {Layout::A0000, Layout::F0000}) {
        if (!marksOf(layout).empty()) {
            StatusBar1->Panels[1]->setText(BytesAsText(gui::GuiStatusLine(image_, layout)));
        }
    }
    for (const gui::BrandMark& mark : marksOf(Layout::F0000)) showPreview(mark);
    for (const gui::BrandMark& mark : marksOf(Layout::F0000)) selectBrand(mark);
    for (const gui::BrandMark& mark : marksOf(Layout::A0000)) showPreview(mark);
    // The Condor GUI of the 0xA0000 layout carries Fte's mark too; its own mark hides the
    // Fte preview again.
    if (gui::MarkHolds(image_, gui::kFtePreviewHideMark)) Image11->hide();
    if (a || b) StatusBar1->show();
}

void TForm1::ShowBrandPreview(Layout layout, Brand brand) {
    for (const BrandControls& row : kBrandControls) {
        if (row.layout == layout) (this->*row.preview)->setVisible(row.brand == brand);
    }
}

void TForm1::RadioButton1Click() {
    ShowBrandPreview(Layout::F0000, Brand::Condor);
}
void TForm1::RadioButton2Click() {
    ShowBrandPreview(Layout::F0000, Brand::DigiClass);
}
void TForm1::RadioButton3Click() {
    ShowBrandPreview(Layout::F0000, Brand::Fte);
}
void TForm1::RadioButton4Click() {
    ShowBrandPreview(Layout::F0000, Brand::Starsat);
}
void TForm1::RadioButton5Click() {
    ShowBrandPreview(Layout::A0000, Brand::Condor);
}
void TForm1::RadioButton6Click() {
    ShowBrandPreview(Layout::A0000, Brand::DigiClass);
}
void TForm1::RadioButton7Click() {
    ShowBrandPreview(Layout::A0000, Brand::Fte);
}
void TForm1::RadioButton8Click() {
    ShowBrandPreview(Layout::A0000, Brand::Starsat);
}
void TForm1::RadioButton9Click() {
    ShowBrandPreview(Layout::A0000, Brand::Starnet);
}

void TForm1::ApplyGui(Layout layout) {
    const LayoutControls& controls = LayoutControlsOf(layout);
    if ((this->*controls.panel)->isHidden()) return;
    if (dialogs_.Confirm(this, QStringLiteral("Do You Want To Change?")) != Dialogs::Answer::Yes) {
        return;
    }
    const gui::GuiPackage& package = gui::GuiPackageOf(layout);
    payloads::UnpackResource(carried::EmbeddedResources(), package.resourceName, kResourceCopy,
                             kPackageFile, package.payloadSize);
    for (const BrandControls& row : kBrandControls) {
        if (row.layout == layout && (this->*row.radio)->isChecked()) {
            (this->*row.install)();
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

void TForm1::InstallBrandGui(const gui::GuiChunk& slot) {
    QProgressBar* bar = this->*LayoutControlsOf(slot.layout).progress;
    // The bar stands over the status bar's first panel and is full before the copy starts.
    bar->setParent(StatusBar1);
    bar->setGeometry(0, 3, StatusBar1->Panels[0]->width(), bar->height());
    bar->show();
    bar->setRange(0, 1000);
    for (int step = 0; step <= 1000; ++step) bar->setValue(step);

    const std::vector<std::uint8_t> package = ReadFileBytes(scratch::ScratchPath(kPackageFile));
    gui::InstallGui(image_.CurrentFirmwareFile, package, slot, image_.CurrentFirmwareFile);
    firmware::LoadImage(image_, image_.CurrentFirmwareFile);
    StatusBar1->Panels[1]->setText(
        BytesAsText(gui::GuiStatusLine(image_, slot.layout, slot.dateLabel)));
    const std::array<std::string_view, 1> packageFile{kPackageFile};
    scratch::DeleteScratchFiles(packageFile);
    bar->hide();
    StatusBar1->Panels[0]->setText(QStringLiteral("Success!!"));
}

void TForm1::BitBtn3Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::F0000, Brand::Starsat));
}
void TForm1::BitBtn5Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::F0000, Brand::Condor));
}
void TForm1::BitBtn6Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::F0000, Brand::DigiClass));
}
void TForm1::BitBtn7Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::F0000, Brand::Fte));
}
void TForm1::BitBtn18Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::A0000, Brand::Condor));
}
void TForm1::BitBtn19Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::A0000, Brand::DigiClass));
}
void TForm1::BitBtn20Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::A0000, Brand::Fte));
}
void TForm1::BitBtn21Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::A0000, Brand::Starsat));
}
void TForm1::BitBtn22Click() {
    InstallBrandGui(gui::GuiSlotOf(Layout::A0000, Brand::Starnet));
}

}  // namespace velmora::app
