// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include "app/resources/WindowResources.h"
#include "app/window/BrandControls.h"
#include "app/window/CommandDispatch.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"
#include "app/window/WindowFont.h"
#include "brandgui/GuiKinds.h"

namespace velmora::app {
namespace {

// Brand panels: the radio buttons stand in a column on the left, the previews of one panel
// lie on top of each other on the right, so exactly the visible one is seen.
constexpr int kBevelLeft = 12;
constexpr int kBevelTop = 8;
constexpr int kBevelHeight = 169;
constexpr int kRadioLeft = 28;
constexpr QSize kRadioSize{150, 22};
constexpr QRect kPreviewBox{206, 30, 201, 121};

QFrame* MakePanel(QWidget* parent, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(shape);
    panel->setFrameShadow(shadow);
    return panel;
}

// A borderless brand panel with the frame around its radio buttons; the window gives it
// its place and width when it starts.
QFrame* MakeBrandPanel(QWidget* window, const QString& name, QFrame*& bevel) {
    QFrame* panel = MakePanel(window, QFrame::NoFrame, QFrame::Plain);
    panel->setObjectName(name);
    panel->setFont(MakeFont(kPanelFont));
    bevel = MakePanel(panel, QFrame::Box, QFrame::Sunken);
    bevel->move(kBevelLeft, kBevelTop);
    bevel->resize(bevel->width(), kBevelHeight);
    return panel;
}

// A brand's preview in the frame its panel's previews lie in, at the panel's preview box.
QLabel* MakePreview(QFrame* panel, QFrame* frame, brandgui::Brand brand) {
    auto* image = new QLabel(frame);
    image->setGeometry(QRect(frame->mapFrom(panel, kPreviewBox.topLeft()), kPreviewBox.size()));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(resources::BrandPreviewPath(brand)));
    // A picture says nothing to a screen reader: its name says whose GUI it shows.
    image->setAccessibleName(
        QStringLiteral("%1 GUI preview").arg(ToQString(brandgui::NameOf(brand))));
    return image;
}

}  // namespace

void MainWindow::createBrandPanels() {
    brandPanelF0000 = MakeBrandPanel(this, QStringLiteral("brandPanelF0000"), brandFrameF0000);
    brandPanelA0000 = MakeBrandPanel(this, QStringLiteral("brandPanelA0000"), brandFrameA0000);
    previewFrameA0000 = MakePanel(brandPanelA0000, QFrame::NoFrame, QFrame::Plain);
    previewFrameA0000->setObjectName(QStringLiteral("previewFrameA0000"));
    previewFrameA0000->setGeometry(kPreviewBox);

    // Radio buttons of one panel form one group; selecting one in code runs its command
    // just as a click does.
    for (const BrandControls& row : kBrandControls) {
        const LayoutControls& layout = LayoutControlsOf(row.layout);
        QFrame* panel = this->*layout.panel;
        const QString caption = ToQString(brandgui::NameOf(row.brand));
        auto* radio = new QRadioButton(caption, panel);
        radio->setGeometry(QRect(QPoint(kRadioLeft, row.radioTop), kRadioSize));
        connect(radio, &QRadioButton::toggled, this,
                [this, layout = row.layout, brand = row.brand](bool checked) {
                    if (!checked) return;
                    RunCommand(dialogs_, this, [&] { showBrandPreview(layout, brand); });
                });
        this->*row.radio = radio;
        this->*row.preview = MakePreview(panel, this->*layout.previewFrame, row.brand);
    }
}

void MainWindow::createLogoView() {
    logoFrame = MakePanel(this, QFrame::Panel, QFrame::Raised);
    logoFrame->setObjectName(QStringLiteral("logoFrame"));
    logoFrame->hide();
    logoPicture = new QLabel(this);
    logoPicture->setAlignment(Qt::AlignCenter);
    logoPicture->setScaledContents(true);  // a decoded logo fills the box
    logoPicture->setAccessibleName(QStringLiteral("Logo of the firmware"));
    bootPicturePreview = new QLabel(this);
    bootPicturePreview->setAccessibleName(QStringLiteral("Picture chosen for the boot logo"));
    radioPicturePreview = new QLabel(this);
    radioPicturePreview->setAccessibleName(
        QStringLiteral("Picture chosen for the radio logo or background"));
}

}  // namespace velmora::app
