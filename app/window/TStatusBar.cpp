// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/TStatusBar.h"

#include "app/window/FittedTextPanel.h"

namespace velmora::app {
namespace {

constexpr std::array<int, 2> kPanelWidths{70, 50};

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    Panels[0] = new QLabel(this);
    Panels[1] = new FittedTextPanel(this);
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i]->setFrameShape(QFrame::Panel);
        Panels[i]->setFrameShadow(QFrame::Sunken);
        Panels[i]->setMinimumWidth(kPanelWidths[i]);
    }
    // The first panel keeps its width; the last one takes the rest of the bar.
    Panels[0]->setFixedWidth(kPanelWidths[0]);
    addWidget(Panels[0]);
    addWidget(Panels[1], 1);
}

}  // namespace velmora::app
