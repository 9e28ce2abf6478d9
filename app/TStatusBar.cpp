#include "app/TStatusBar.h"

#include <QLabel>

namespace velmora::app {
namespace {

constexpr std::array<int, 2> kPanelWidths{70, 50};

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        Panels[i] = new QLabel(this);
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
