// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/logo/LogoPanel.h"

#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cstring>

#include "app/window/WindowGeometry.h"
#include "decoder/LogoDecode.h"

namespace velmora::app {
namespace {

// The logo box is sized from the picture's height: a 576-line logo gets 400 x 226.
constexpr int kBoxHeightLess = 350;
constexpr int kBoxWidthLess = 176;

// The logo box for a picture: from its height as the receiver tools size it; a picture of
// 350 lines or fewer, for which that rule gives no box, is shown at its own size, at most
// as large as the box of a full-size logo.
QSize LogoBoxFor(int width, int height) {
    if (height > kBoxHeightLess) return {height - kBoxWidthLess, height - kBoxHeightLess};
    return {std::clamp(width, 1, kLargestSmallLogoBox.width()),
            std::clamp(height, 1, kLargestSmallLogoBox.height())};
}

QLabel* MakePicture(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setGeometry(kLogoPictureBox);
    picture->setAccessibleName(accessibleName);
    picture->hide();
    return picture;
}

}  // namespace

LogoPanel::LogoPanel(QWidget* parent)
    : QFrame(parent),
      logoBox_(
          MakePicture(this, QStringLiteral("logoPicture"), QStringLiteral("Logo of the firmware"))),
      previews_{MakePicture(this, QStringLiteral("bootPicturePreview"),
                            QStringLiteral("Picture chosen for the boot logo")),
                MakePicture(this, QStringLiteral("radioPicturePreview"),
                            QStringLiteral("Picture chosen for the radio logo or background"))} {
    setObjectName(QStringLiteral("logoFrame"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    logoBox_->setAlignment(Qt::AlignCenter);
    logoBox_->setScaledContents(true);  // a decoded logo fills the box
}

void LogoPanel::paintLogo(const decoder::DecodedFrame& frame) {
    showLogoBox();
    logoBox_->resize(LogoBoxFor(frame.width, frame.height));
    shownLogo_ = QImage(frame.width, frame.height, QImage::Format_BGR888);
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 3;
    // The frame's first row is the picture's bottom line.
    for (int row = 0; row < frame.height; ++row) {
        std::memcpy(shownLogo_.scanLine(frame.height - 1 - row),
                    frame.pixels.data() + row * rowBytes, rowBytes);
    }
    logoBox_->setPixmap(QPixmap::fromImage(shownLogo_));
}

void LogoPanel::showLogoBox() {
    logoBox_->show();
    for (QLabel* preview : previews_) preview->hide();
}

void LogoPanel::showPicturePreview(int slot, const QPixmap& picture) {
    QLabel* shown = previews_.at(slot - 1);
    shown->setPixmap(picture);
    logoBox_->hide();
    for (QLabel* preview : previews_) preview->setVisible(preview == shown);
}

void LogoPanel::hideLogoBox() {
    logoBox_->hide();
}

void LogoPanel::hidePictures() {
    logoBox_->hide();
    for (QLabel* preview : previews_) preview->hide();
}

}  // namespace velmora::app
