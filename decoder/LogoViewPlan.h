// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decoder/LogoTargets.h"
#include "firmware/ImageBuffer.h"

namespace velmora::decoder {

// What the Logo command shows for an image, every rule of the logo view in one place.
struct LogoViewPlan {
    // The image has its bootloader and main code: the command goes on past hiding the
    // brand panels.
    bool goesOn = false;
    // The image uses either GUI layout: the status bar moves under the logo and is shown.
    bool statusBarShown = false;
    // An image of the 0xA0000 layout shows its radio background, with this version line,
    // and nothing else.
    std::optional<std::string> radioBackgroundLine;
    // The boot and radio logos marked "TMPG": "Error decoding video mpeg2" once each.
    std::vector<Logo> markedLogos;
    // How often the boot logo is shown at once: once for the 0xF0000 layout, once more for
    // a maincodeCS main code (such an image runs the steps of both).
    int bootLogoShows = 0;
    // The 0xF0000 layout: the logo box is shown before the first logo.
    bool logoBoxShown = false;
    // The frame around the logo is shown.
    bool frameShown = false;
    // The step the command ends with: the boot logo when the view starts over, else the
    // radio logo.
    Logo nextStep = Logo::Boot;
};

// `asked`: the logo the view is to end on; the boot logo when it starts over. The radio
// logo and the radio background both ask for the radio logo's step.
LogoViewPlan LogoViewPlanOf(const firmware::Image& image, Logo asked);

// The version line one step of the view shows with its logo; none when the image does not
// use the 0xF0000 layout, and the step does nothing.
std::optional<std::string> LogoStepLine(const firmware::Image& image, Logo logo);

}  // namespace velmora::decoder
