// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/BrandPanel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include "app/resources/WindowResources.h"
#include "app/window/QtText.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"

namespace velmora::app {
namespace {

using brandgui::Brand;
using brandgui::Layout;

// Builds the brand panel of one layout, with a radio button and a preview picture for each brand
// the layout offers, and keeps the picture in step with the choice. The rows come from
// kBrandButtons, and the brand's number is the button's id, which turns a toggle back into a
// brand. The previews all lie on one rectangle, so visibility decides which is seen. A click and
// choose() take the same path: the button toggles, and the group's signal leads to showPreview.
constexpr QRect kBrandFrame{12, 8, 409, 169};
constexpr int kRadioLeft = 28;
constexpr QSize kRadioSize{150, 22};
constexpr QRect kPreviewBox{206, 30, 201, 121};

// How the brand's controls are named, for tests and tools: "digiClassRadio",
// "digiClassPreview".
QString ControlName(Brand brand, const char* kind) {
    QString name = ToQString(brandgui::NameOf(brand)) + QLatin1String(kind);
    name[0] = name[0].toLower();
    return name;
}

}  // namespace

BrandPanel::BrandPanel(Layout layout, QWidget* parent)
    : QFrame(parent), layout_(layout), brands_(new QButtonGroup(this)) {
    setObjectName(layout == Layout::F0000 ? QStringLiteral("brandPanelF0000")
                                          : QStringLiteral("brandPanelA0000"));
    setFont(MakeFont(kPanelFont));
    setGeometry(kBrandPanelBox);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("brandFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(kBrandFrame);

    for (const BrandButton& row : kBrandButtons) {
        if (row.layout != layout) continue;
        auto* radio = new QRadioButton(ToQString(brandgui::NameOf(row.brand)), this);
        radio->setObjectName(ControlName(row.brand, "Radio"));
        radio->setGeometry(QRect(QPoint(kRadioLeft, row.top), kRadioSize));
        // A brand's number must not be -1: addButton would then pick an id itself, and checkedId()
        // uses -1 for no choice.
        brands_->addButton(radio, static_cast<int>(row.brand));

        auto* preview = new QLabel(this);
        preview->setObjectName(ControlName(row.brand, "Preview"));
        preview->setGeometry(kPreviewBox);
        preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        preview->setPixmap(QPixmap(resources::BrandPreviewPath(row.brand)));
        // A picture says nothing to a screen reader: its name says whose GUI it shows.
        preview->setAccessibleName(
            QStringLiteral("%1 GUI preview").arg(ToQString(brandgui::NameOf(row.brand))));
        // A child appears together with its parent unless it was hidden explicitly.
        preview->hide();
    }
    // The F0000 panel starts with Condor's picture in view although no button is checked yet. The
    // call is made for both layouts, so each needs a Condor row.
    setPreviewVisible(Brand::Condor, layout == Layout::F0000);
    // Changing the choice sends two signals, one for the button going off and one for the button
    // going on. Acting on the second alone avoids showing the old brand again.
    connect(brands_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) showPreview(static_cast<Brand>(id));
    });
}

void BrandPanel::choose(Brand brand) {
    // The layout must have a button for the brand. Choosing the brand that is already checked
    // sends no signal, so a preview hidden by hidePreviews() stays hidden.
    brands_->button(static_cast<int>(brand))->setChecked(true);
}

std::optional<Brand> BrandPanel::chosenBrand() const {
    const int id = brands_->checkedId();
    if (id == -1) return std::nullopt;
    return static_cast<Brand>(id);
}

QLabel* BrandPanel::previewOf(Brand brand) const {
    // Gives null for a brand the layout lacks. setPreviewVisible uses the result untested, so its
    // callers pass brands from this layout's rows.
    return findChild<QLabel*>(ControlName(brand, "Preview"), Qt::FindDirectChildrenOnly);
}

void BrandPanel::setPreviewVisible(Brand brand, bool visible) {
    previewOf(brand)->setVisible(visible);
}

void BrandPanel::hidePreviews() {
    for (const BrandButton& row : kBrandButtons) {
        // Condor's preview in F0000 is left as it is, not shown again: if Starsat's was in view,
        // that one is hidden and none remains.
        const bool keptFromStart = row.layout == Layout::F0000 && row.brand == Brand::Condor;
        if (row.layout == layout_ && !keptFromStart) setPreviewVisible(row.brand, false);
    }
}

void BrandPanel::showPreview(Brand brand) {
    for (const BrandButton& row : kBrandButtons) {
        // Each row of the layout is set, so the previous picture is hidden in the same pass that
        // shows the new one.
        if (row.layout == layout_) setPreviewVisible(row.brand, row.brand == brand);
    }
}

}  // namespace velmora::app
