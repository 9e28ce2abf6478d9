// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QLabel;

namespace velmora::app {

class FittedTextPanel;

// The status bar: the state of the last command ("Progress", "Success!!") and the line of
// the chunk just written or shown.
class WindowStatusBar : public QStatusBar {
    Q_OBJECT

  public:
    explicit WindowStatusBar(QWidget* parent);

    void showState(const QString& text);
    void showChunkLine(const QString& text);

    QString state() const;
    FittedTextPanel& chunkLine() const { return *chunkLine_; }

  private:
    QLabel* state_;
    FittedTextPanel* chunkLine_;
};

}  // namespace velmora::app
