// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>

namespace velmora::app {

// A status panel that shows its whole one-line text: where the text is wider than the
// panel in the window's font, it is drawn in the largest smaller size that fits, down to
// kSmallestPixelSize; a text that is cut even then has its whole line as the tooltip. The
// report of a chunk ends with its date, which a cut line would lose first.
//
// Like the receiver tools' status bar, the panel shows its text up to the first zero
// character: a chunk's report takes the header's bytes as they stand, and a zero byte
// there ends what is shown rather than being drawn as a stray box.
class FittedTextPanel : public QLabel {
  public:
    explicit FittedTextPanel(QWidget* parent);

    // What the panel shows of its text: everything before the first zero character.
    QString ShownText() const;
    // The font ShownText is drawn in at the panel's present width.
    QFont FittedFont() const;
    // Whether the whole of ShownText shows in FittedFont.
    bool ShowsWholeText() const;

    static constexpr int kSmallestPixelSize = 8;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QRect TextRect() const;
};

}  // namespace velmora::app
