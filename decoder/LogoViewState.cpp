// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/LogoViewState.h"

#include "firmware/ImageCheck.h"
#include "firmware/ImageLayout.h"

namespace velmora::decoder {

using firmware::Layout;

namespace {

// Works out from an image's layout and main code, and from the logo asked for, what the logo view
// shows and which logo is painted, offered and next. The 0xA0000 layout is settled first and
// returns early. Otherwise the logos are listed in the order they are shown and the last unmarked
// one is painted. No logo is decoded here.
bool Marked(const firmware::Image& image, Logo logo) {
    return CarriesLogoMarker(image.ImageBuffer, LogoTargetOf(logo).markerAt());
}

}  // namespace

LogoViewState LogoViewStateOf(const firmware::Image& image, Logo asked) {
    LogoViewState state;
    state.shown = firmware::HasBootloaderAndMainCode(image);
    if (!state.shown) return state;
    const bool a = firmware::UsesLayout(image, Layout::A0000);
    const bool f = !a && firmware::UsesLayout(image, Layout::F0000);
    const bool cs = !a && firmware::IsMaincodeCS(image);
    state.withStatusBar = a || firmware::UsesLayout(image, Layout::F0000);
    if (a) {
        state.frameShown = true;
        state.offered = Logo::RadioBackground;
        if (!Marked(image, Logo::RadioBackground)) state.painted = Logo::RadioBackground;
        state.logoBoxShown = state.painted.has_value();
        return state;
    }
    // Runs for any image that gets this far, also one with neither the 0xF0000 layout nor a
    // maincodeCS main code.
    for (const Logo logo : {Logo::Boot, Logo::Radio}) {
        if (Marked(image, logo)) state.markedLogos.push_back(logo);
    }
    state.frameShown = f || cs;
    // A maincodeCS image shows its boot logo first; the layout's step comes after it.
    std::vector<Logo> shownInTurn;
    if (f || cs) shownInTurn.push_back(Logo::Boot);
    if (f) {
        const Logo step = asked == Logo::Boot ? Logo::Boot : Logo::Radio;
        shownInTurn.push_back(step);
        state.offered = step;
        state.next = step == Logo::Boot ? Logo::Radio : Logo::Boot;
    }
    // The last unmarked logo wins: for Boot then Radio with Radio marked, Boot stays painted; with
    // both marked, painted stays empty.
    for (const Logo logo : shownInTurn) {
        if (!Marked(image, logo)) state.painted = logo;
    }
    state.logoBoxShown = f || state.painted.has_value();
    return state;
}

}  // namespace velmora::decoder
