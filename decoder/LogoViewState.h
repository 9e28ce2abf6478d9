// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "decoder/LogoTargets.h"
#include "firmware/ImageBuffer.h"

namespace velmora::decoder {

// What the logo view shows of an image once the Logo command is done, every rule of the view
// in one place.
struct LogoViewState {
    // The image has its bootloader and main code: the logo view takes the others' place.
    bool shown = false;
    // The image uses either GUI layout: the status bar shows under the logo.
    bool withStatusBar = false;
    // The frame around the logo.
    bool frameShown = false;
    // The logo's box within the frame, also when it holds no logo.
    bool logoBoxShown = false;
    // The boot and radio logos marked "TMPG", told "Error decoding video mpeg2" once each
    // and not decoded.
    std::vector<Logo> markedLogos;
    // The logo decoded and painted in the box.
    std::optional<Logo> painted;
    // The logo the jpg and save actions are offered for; the status bar shows its version
    // line.
    std::optional<Logo> offered;
    // The logo the command shows when pressed again; none: the one it showed before.
    std::optional<Logo> next;
};

// `asked`: the logo the view is to end on; the boot logo when it starts over. The radio
// logo and the radio background both ask for the radio logo.
//
// The 0xA0000 layout shows its radio background alone. The 0xF0000 layout shows the logo
// asked for and offers it, and the next press steps to the other one. A maincodeCS main code
// without that layout shows its boot logo in the frame and offers nothing. A marked logo is
// never painted: the box keeps the logo shown before it.
LogoViewState LogoViewStateOf(const firmware::Image& image, Logo asked);

}  // namespace velmora::decoder
