// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/LogoViewPlan.h"

#include "decoder/LogoVersionLine.h"
#include "firmware/ImageCheck.h"
#include "firmware/ImageLayout.h"

namespace velmora::decoder {

using firmware::Layout;

// Without bootloader and main code the plan keeps its defaults apart from goesOn. Otherwise layout
// A0000 takes precedence and returns early with its version line, so marked logos, the logo box
// and the next step are settled only for other images.
LogoViewPlan LogoViewPlanOf(const firmware::Image& image, Logo asked) {
    LogoViewPlan plan;
    plan.goesOn = firmware::HasBootloaderAndMainCode(image);
    if (!plan.goesOn) return plan;
    const bool a = firmware::UsesLayout(image, Layout::A0000);
    const bool f = !a && firmware::UsesLayout(image, Layout::F0000);
    const bool cs = !a && firmware::IsMaincodeCS(image);
    plan.statusBarShown = a || firmware::UsesLayout(image, Layout::F0000);
    if (a) {
        plan.radioBackgroundLine = LogoVersionLine(image, LogoTargetOf(Logo::RadioBackground));
        plan.frameShown = true;
        return plan;
    }
    for (const Logo logo : {Logo::Boot, Logo::Radio}) {
        if (CarriesLogoMarker(image.ImageBuffer, LogoTargetOf(logo).markerAt())) {
            plan.markedLogos.push_back(logo);
        }
    }
    // Counts the conditions that hold: 2 when the image has layout F0000 and is also CS main code,
    // 0 when neither applies.
    plan.bootLogoShows = int{f} + int{cs};
    plan.logoBoxShown = f;
    plan.frameShown = f || cs;
    // Anything but Boot, RadioBackground included, leads to Radio.
    plan.nextStep = asked == Logo::Boot ? Logo::Boot : Logo::Radio;
    return plan;
}

std::optional<std::string> LogoStepLine(const firmware::Image& image, Logo logo) {
    if (!firmware::UsesLayout(image, Layout::F0000)) return std::nullopt;
    return LogoVersionLine(image, LogoTargetOf(logo));
}

}  // namespace velmora::decoder
