// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/WindowStatusBar.h"

#include <QLabel>

#include "app/window/FittedTextPanel.h"

namespace velmora::app {
namespace {

constexpr int kStateWidth = 70;
constexpr int kChunkLineMinimumWidth = 50;

void Sink(QLabel& panel) {
    panel.setFrameShape(QFrame::Panel);
    panel.setFrameShadow(QFrame::Sunken);
}

}  // namespace

WindowStatusBar::WindowStatusBar(QWidget* parent)
    : QStatusBar(parent), state_(new QLabel(this)), chunkLine_(new FittedTextPanel(this)) {
    setSizeGripEnabled(false);
    Sink(*state_);
    Sink(*chunkLine_);
    // The state keeps its width; the chunk line takes the rest of the bar.
    state_->setFixedWidth(kStateWidth);
    chunkLine_->setMinimumWidth(kChunkLineMinimumWidth);
    // A long line is fitted to the bar, never widens the window.
    chunkLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(state_);
    addWidget(chunkLine_, 1);
}

void WindowStatusBar::showState(const QString& text) {
    state_->setText(text);
}

void WindowStatusBar::showChunkLine(const QString& text) {
    chunkLine_->setText(text);
}

QString WindowStatusBar::state() const {
    return state_->text();
}

}  // namespace velmora::app
