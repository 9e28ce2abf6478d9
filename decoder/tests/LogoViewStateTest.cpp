// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoViewState.h"

namespace velmora::decoder {
namespace {

struct Case {
    std::string_view name;
    std::string_view sample;
    std::vector<firmware::BytesAt> written;
    Logo asked;  // the logo the view is to end on
    bool shown;
    bool withStatusBar;
    bool frameShown;
    bool logoBoxShown;
    std::vector<Logo> markedLogos;
    std::optional<Logo> painted;
    std::optional<Logo> offered;
    std::optional<Logo> next;
};

constexpr firmware::BytesAt kNoBootloader{0x10, "bootloadeR"};
constexpr firmware::BytesAt kNoLayoutF{0xF0010, "script"};
constexpr firmware::BytesAt kBootMarked{0x100080 + 0x60, "TMPG"};
constexpr firmware::BytesAt kRadioMarked{0x108080 + 0x60, "TMPG"};

constexpr auto kBoot = Logo::Boot;
constexpr auto kRadio = Logo::Radio;
constexpr auto kBackground = Logo::RadioBackground;
constexpr std::optional<Logo> kNone;

// clang-format off
const Case kCases[] = {
    // name, sample, bytes written, asked,
    //   shown, status bar, frame, box, marked logos, painted, offered, next
    {"no bootloader: only the brand panels go", "delta", {kNoBootloader}, kBoot,
     false, false, false, false, {}, kNone, kNone, kNone},
    {"the 0xA0000 layout shows its radio background alone", "alpha", {}, kBoot,
     true, true, true, true, {}, kBackground, kBackground, kNone},
    {"the 0xF0000 layout starts with the boot logo", "delta", {}, kBoot,
     true, true, true, true, {}, kBoot, kBoot, kRadio},
    {"pressed again it steps to the radio logo", "delta", {}, kRadio,
     true, true, true, true, {}, kRadio, kRadio, kBoot},
    {"the radio background asks for the radio logo's step", "delta", {}, kBackground,
     true, true, true, true, {}, kRadio, kRadio, kBoot},
    {"maincodeCS with the 0xF0000 layout", "epsilon", {}, kBoot,
     true, true, true, true, {}, kBoot, kBoot, kRadio},
    {"maincodeCS without a layout: the boot logo, no status bar, nothing offered", "epsilon",
     {kNoLayoutF}, kRadio,
     true, false, true, true, {}, kBoot, kNone, kNone},
    {"no layout, no maincodeCS: nothing is shown", "delta", {kNoLayoutF}, kBoot,
     true, false, false, false, {}, kNone, kNone, kNone},
    {"logos marked TMPG are told, each once, and not painted", "delta",
     {kBootMarked, kRadioMarked}, kBoot,
     true, true, true, true, {kBoot, kRadio}, kNone, kBoot, kRadio},
    {"a marked step of maincodeCS keeps its boot logo in the box", "epsilon", {kRadioMarked},
     kRadio,
     true, true, true, true, {kRadio}, kBoot, kRadio, kBoot},
};
// clang-format on

TEST(LogoViewState, EachImageGivesWhatTheLogoViewShows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        firmware::Image image;
        firmware::LoadImage(image, testing::SamplePath(std::string(c.sample)));
        for (const firmware::BytesAt& place : c.written) {
            std::ranges::copy(place.bytes, image.ImageBuffer.begin() + place.at);
        }
        const LogoViewState state = LogoViewStateOf(image, c.asked);
        EXPECT_EQ(state.shown, c.shown);
        EXPECT_EQ(state.withStatusBar, c.withStatusBar);
        EXPECT_EQ(state.frameShown, c.frameShown);
        EXPECT_EQ(state.logoBoxShown, c.logoBoxShown);
        EXPECT_EQ(state.markedLogos, c.markedLogos);
        EXPECT_EQ(state.painted, c.painted);
        EXPECT_EQ(state.offered, c.offered);
        EXPECT_EQ(state.next, c.next);
    }
}

}  // namespace
}  // namespace velmora::decoder
