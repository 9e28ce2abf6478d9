// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/brands/BrandPanel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <algorithm>

#include "app/resources/WindowResources.h"
#include "app/window/QtText.h"
#include "app/window/WindowFont.h"
#include "app/window/WindowGeometry.h"

namespace velmora::app {
namespace {

using brandgui::Brand;
using brandgui::Layout;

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
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("brandFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(kBrandFrameBox);

    for (const BrandButton& row : kBrandButtons) {
        if (row.layout != layout) continue;
        auto* radio = new QRadioButton(ToQString(brandgui::NameOf(row.brand)), this);
        radio->setObjectName(ControlName(row.brand, "Radio"));
        radio->setGeometry(QRect(QPoint(kBrandRadioLeft, row.top), kBrandRadioSize));
        brands_->addButton(radio, static_cast<int>(row.brand));

        auto* preview = new QLabel(this);
        preview->setObjectName(ControlName(row.brand, "Preview"));
        preview->setGeometry(kBrandPreviewBox);
        preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        preview->setPixmap(QPixmap(resources::BrandPreviewPath(row.brand)));
        // A picture says nothing to a screen reader: its name says whose GUI it shows.
        preview->setAccessibleName(
            QStringLiteral("%1 GUI preview").arg(ToQString(brandgui::NameOf(row.brand))));
        preview->hide();
    }
    setPreviewVisible(Brand::Condor, layout == Layout::F0000);
    connect(brands_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) showPreview(static_cast<Brand>(id));
    });
}

void BrandPanel::choose(Brand brand) {
    brands_->button(static_cast<int>(brand))->setChecked(true);
}

std::optional<Brand> BrandPanel::chosenBrand() const {
    const int id = brands_->checkedId();
    if (id == -1) return std::nullopt;
    return static_cast<Brand>(id);
}

QLabel* BrandPanel::previewOf(Brand brand) const {
    return findChild<QLabel*>(ControlName(brand, "Preview"), Qt::FindDirectChildrenOnly);
}

void BrandPanel::setPreviewVisible(Brand brand, bool visible) {
    previewOf(brand)->setVisible(visible);
}

brandgui::BrandPanelState BrandPanel::state() const {
    brandgui::BrandPanelState state{chosenBrand(), {}};
    for (const BrandButton& row : kBrandButtons) {
        if (row.layout == layout_ && !previewOf(row.brand)->isHidden()) {
            state.previews.push_back(row.brand);
        }
    }
    std::ranges::sort(state.previews);
    return state;
}

void BrandPanel::showState(const brandgui::BrandPanelState& state) {
    if (state.chosen) choose(*state.chosen);
    for (const BrandButton& row : kBrandButtons) {
        if (row.layout == layout_) {
            setPreviewVisible(row.brand,
                              std::ranges::find(state.previews, row.brand) != state.previews.end());
        }
    }
}

void BrandPanel::markRealGuis(const std::vector<brandgui::GuiOffer>& offers) {
    for (const brandgui::GuiOffer& offer : offers) {
        if (offer.layout != layout_) continue;
        QAbstractButton* radio = brands_->button(static_cast<int>(offer.brand));
        if (radio == nullptr) continue;
        const QString name = ToQString(brandgui::NameOf(offer.brand));
        if (offer.library) {
            radio->setText(name + QStringLiteral(" \u2713"));
            radio->setToolTip(QStringLiteral("%1: the real GUI of your library, from %2 (%3)")
                                  .arg(name, FileNameText(offer.library->dumpName),
                                       BytesAsText(offer.library->statusLine)));
        } else {
            radio->setText(name);
            radio->setToolTip(
                QStringLiteral("%1: only Velmora's stand-in, with no working menu on a receiver; "
                               "Import GUI from a dump\u2026 takes the real one")
                    .arg(name));
        }
    }
}

void BrandPanel::hidePreviews() {
    for (const BrandButton& row : kBrandButtons) {
        const bool keptFromStart = row.layout == Layout::F0000 && row.brand == Brand::Condor;
        if (row.layout == layout_ && !keptFromStart) setPreviewVisible(row.brand, false);
    }
}

void BrandPanel::showPreview(Brand brand) {
    for (const BrandButton& row : kBrandButtons) {
        if (row.layout == layout_) setPreviewVisible(row.brand, row.brand == brand);
    }
}

}  // namespace velmora::app
