// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "decoder/LogoVersionLine.h"
#include "decoder/LogoViewPlan.h"

namespace velmora::decoder {
namespace {

// Each row of a table loads a sample image, overwrites a few of its bytes and states the plan
// LogoViewPlanOf must give for it. The overwritten bytes switch one condition at a time, such as a
// chunk name that no longer matches or a marker that appears, so a few samples cover many kinds of
// image. The last test checks the line that LogoStepLine gives for a single step against
// LogoVersionLine.
struct Case {
    std::string_view name;
    std::string_view sample;
    // Written over the loaded image in place, in this order, before the plan is made.
    std::vector<firmware::BytesAt> written;
    Logo asked;  // the logo the view is to end on
    bool goesOn;
    bool statusBarShown;
    bool radioBackground;
    std::vector<Logo> markedLogos;
    // A count and not a flag, since the boot logo can be shown twice.
    int bootLogoShows;
    bool logoBoxShown;
    bool frameShown;
    // Compared only in rows that go on and have no radio background; in the other rows the value
    // has no effect.
    Logo nextStep;
};

// Only the case of the last letter differs from the expected name, which is enough to make the
// comparison fail. The place is the Name field of the chunk at offset 0, 16 bytes into its header.
constexpr firmware::BytesAt kNoBootloader{0x10, "bootloadeR"};
constexpr firmware::BytesAt kNoLayoutF{0xF0010, "script"};
// The payload position plus the marker's offset in the payload: 0x100080 + 0x60 = 0x1000E0.
constexpr firmware::BytesAt kBootMarked{0x100080 + 0x60, "TMPG"};
constexpr firmware::BytesAt kRadioMarked{0x108080 + 0x60, "TMPG"};

// clang-format off
const Case kCases[] = {
    // name, sample, bytes written, tag,
    //   goes on, status bar, radio background, marked logos, boot shows, box, frame, next step
    {"no bootloader: only the brand panels go", "delta", {kNoBootloader}, Logo::Boot,
     false, false, false, {}, 0, false, false, Logo::Boot},
    {"the 0xA0000 layout shows its radio background alone", "alpha", {}, Logo::Boot,
     true, true, true, {}, 0, false, true, Logo::Boot},
    {"the 0xF0000 layout starts with the boot logo", "delta", {}, Logo::Boot,
     true, true, false, {}, 1, true, true, Logo::Boot},
    {"pressed again it steps to the radio logo", "delta", {}, Logo::Radio,
     true, true, false, {}, 1, true, true, Logo::Radio},
    {"maincodeCS runs the boot logo's steps twice", "epsilon", {}, Logo::Boot,
     true, true, false, {}, 2, true, true, Logo::Boot},
    {"maincodeCS without a layout: the boot logo once, no status bar", "epsilon", {kNoLayoutF}, Logo::Boot,
     true, false, false, {}, 1, false, true, Logo::Boot},
    {"no layout, no maincodeCS: nothing is shown", "delta", {kNoLayoutF}, Logo::Boot,
     true, false, false, {}, 0, false, false, Logo::Boot},
    {"logos marked TMPG are told, each once", "delta", {kBootMarked, kRadioMarked}, Logo::Boot,
     true, true, false, {Logo::Boot, Logo::Radio}, 1, true, true, Logo::Boot},
};
// clang-format on

TEST(LogoViewPlan, EachImageGivesWhatTheLogoCommandShows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        firmware::Image image;
        // The image is loaded afresh for each row, so bytes written for one row can't reach the
        // next.
        firmware::LoadImage(image, testing::SamplePath(std::string(c.sample)));
        for (const firmware::BytesAt& place : c.written) {
            std::ranges::copy(place.bytes, image.ImageBuffer.begin() + place.at);
        }
        const LogoViewPlan plan = LogoViewPlanOf(image, c.asked);
        EXPECT_EQ(plan.goesOn, c.goesOn);
        EXPECT_EQ(plan.statusBarShown, c.statusBarShown);
        EXPECT_EQ(plan.radioBackgroundLine.has_value(), c.radioBackground);
        if (c.radioBackground) {
            EXPECT_EQ(*plan.radioBackgroundLine,
                      LogoVersionLine(image, LogoTargetOf(Logo::RadioBackground)));
        }
        EXPECT_EQ(plan.markedLogos, c.markedLogos);
        EXPECT_EQ(plan.bootLogoShows, c.bootLogoShows);
        EXPECT_EQ(plan.logoBoxShown, c.logoBoxShown);
        EXPECT_EQ(plan.frameShown, c.frameShown);
        if (c.goesOn && !c.radioBackground) {
            EXPECT_EQ(plan.nextStep, c.nextStep);
        }
    }
}

TEST(LogoViewPlan, AStepShowsItsLogosLineOnlyForTheF0000Layout) {
    firmware::Image image;
    firmware::LoadImage(image, testing::SamplePath("delta"));
    for (const Logo logo : {Logo::Boot, Logo::Radio}) {
        EXPECT_EQ(LogoStepLine(image, logo), LogoVersionLine(image, LogoTargetOf(logo)));
    }
    // This sample has the 0xA0000 layout, so the same step that gave a line above now gives none.
    firmware::LoadImage(image, testing::SamplePath("alpha"));
    EXPECT_EQ(LogoStepLine(image, Logo::Boot), std::nullopt);
}

}  // namespace
}  // namespace velmora::decoder
