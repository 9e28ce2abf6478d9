// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QImage>
#include <array>

class QLabel;
class QPixmap;

namespace velmora::decoder {
struct DecodedFrame;
}

namespace velmora::app {

// The logo view: a raised frame holding the logo decoded from the firmware, or in its place
// the preview of a picture chosen for a logo. Picture slot 1 holds the boot logo's picture,
// slot 2 the radio logo's and the radio background's.
class LogoPanel : public QFrame {
    Q_OBJECT

  public:
    explicit LogoPanel(QWidget* parent);

    // Paints a decoded logo in its box, sized from the picture, and shows it in place of the
    // previews.
    void paintLogo(const decoder::DecodedFrame& frame);
    void showLogoBox();
    // Shows the picture chosen for the slot in place of the logo.
    void showPicturePreview(int slot, const QPixmap& picture);
    void hideLogoBox();
    // Hides the logo box and both previews.
    void hidePictures();

    // The decoded logo at its full size, as the logo box shows it.
    const QImage& shownLogo() const { return shownLogo_; }

  private:
    QLabel* logoBox_;
    std::array<QLabel*, 2> previews_;
    QImage shownLogo_;
};

}  // namespace velmora::app
