// SPDX-License-Identifier: GPL-3.0-or-later
// The save command of the main window: it writes what the view shown offers, the chosen
// picture into its logo or the chosen brand's GUI into its layout's chunk.
#include "app/window/MainWindow.h"
#include "brandgui/GuiKinds.h"
#include "decoder/LogoTargets.h"

namespace velmora::app {

void MainWindow::save() {
    switch (offeredSave_) {
        case SaveTarget::BootLogo:
            return insertLogo(decoder::Logo::Boot);
        case SaveTarget::RadioLogo:
            return insertLogo(decoder::Logo::Radio);
        case SaveTarget::RadioBackground:
            return insertLogo(decoder::Logo::RadioBackground);
        case SaveTarget::GuiF0000:
            return installChosenGui(brandgui::Layout::F0000);
        case SaveTarget::GuiA0000:
            return installChosenGui(brandgui::Layout::A0000);
    }
}

}  // namespace velmora::app
