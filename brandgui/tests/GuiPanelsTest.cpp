// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "brandgui/GuiDetection.h"
#include "brandgui/GuiPanels.h"
#include "common/testing/TestFiles.h"
#include "firmware/ImageLayout.h"

namespace velmora::brandgui {
namespace {

using Brands = std::vector<Brand>;

// "Script" directly behind a chunk's 16-byte header is what makes a layout count as used. Cases on
// an empty image need it for their panel to be shown; marks are found without it.
constexpr firmware::BytesAt kScriptA{0xA0010, "Script"};
constexpr firmware::BytesAt kScriptF{0xF0010, "Script"};

// An image and what Gui shows of it: a sample, or an empty image with bytes written, and
// the panels, marks, previews and status line expected.
struct Case {
    std::string_view name;
    std::string_view sample;  // empty: an image of zero bytes
    // Written over the sample or the zero bytes, in this order.
    std::vector<firmware::BytesAt> written;
    bool shownA, shownF;
    // One entry for each mark that holds, in the order tested and with repeats: the two DigiClass
    // marks give DigiClass twice. The order matters, because the last entry is the brand that
    // stays selected.
    Brands markedA, markedF;
    // Can be shorter than the marked brands, since a Condor mark selects its button without
    // showing a preview.
    Brands previewsA, previewsF;
    // Kept for the 0xA0000 layout alone, as the one mark that hides a preview belongs to it.
    std::optional<Brand> hiddenA;
    // None means that the bar gets no new text, even where a panel is shown and has a line of its
    // own.
    std::optional<Layout> statusFrom;  // the layout whose line the status bar ends with
};

// clang-format off
const Case kCases[] = {
    // name, sample, bytes written, panel A, panel F,
    //   marked A, marked F, previews A, previews F, hidden A, status line from
    {"ALPHA sample: Fte of the 0xA0000 layout", "alpha", {}, true, false,
     {Brand::Fte}, {}, {Brand::Fte}, {}, std::nullopt, Layout::A0000},
    {"DELTA sample: DigiClass of the 0xF0000 layout", "delta", {}, false, true,
     {}, {Brand::DigiClass}, {}, {Brand::DigiClass}, std::nullopt, Layout::F0000},
    {"GAMMA sample: Condor, whose preview no mark shows", "gamma", {}, false, true,
     {}, {Brand::Condor}, {}, {}, std::nullopt, Layout::F0000},
    {"the Condor GUI of the 0xA0000 layout: VVV, D4D and AAA", "",
     {kScriptA, {0xA0183, "VVV"}, {0xA4078, "D4D"}, {0xA85ED, "AAA"}}, true, false,
     {Brand::Fte, Brand::Condor}, {}, {Brand::Fte}, {}, Brand::Fte, Layout::A0000},
    {"both DigiClass marks of the 0xF0000 layout", "",
     {kScriptF, {0xF00E2, "aKa"}, {0xF00F3, "RUw"}}, false, true,
     {}, {Brand::DigiClass, Brand::DigiClass}, {}, {Brand::DigiClass, Brand::DigiClass},
     std::nullopt, Layout::F0000},
    {"both layouts, marks in both: the 0xF0000 line is the last", "",
     {kScriptA, kScriptF, {0xA00FC, "CCX"}, {0xF00AC, "Hky"}}, true, true,
     {Brand::Starnet}, {Brand::Starsat}, {Brand::Starnet}, {Brand::Starsat}, std::nullopt,
     Layout::F0000},
    {"marks are read whatever the layout test says", "",
     {{0xA0439, "FFF"}}, false, false,
     {Brand::Starsat}, {}, {Brand::Starsat}, {}, std::nullopt, Layout::A0000},
    {"an unknown brand: the panel, nothing selected, the line kept", "",
     {kScriptF, {0xF00AC, "hky"}}, false, true, {}, {}, {}, {}, std::nullopt, std::nullopt},
    {"AAA alone hides the Fte preview", "",
     {kScriptA, {0xA85ED, "AAA"}}, true, false, {}, {}, {}, {}, Brand::Fte, std::nullopt},
};
// clang-format on

firmware::Image ImageOf(const Case& c) {
    firmware::Image image;
    if (!c.sample.empty()) firmware::LoadImage(image, testing::SamplePath(std::string(c.sample)));
    for (const firmware::BytesAt& place : c.written) {
        std::ranges::copy(place.bytes, image.ImageBuffer.begin() + place.at);
    }
    // Set here because LoadImage is skipped for an image without a sample; the length then covers
    // the whole buffer in both kinds of case.
    image.ImageLength = static_cast<std::uint32_t>(image.ImageBuffer.size());
    return image;
}

TEST(GuiPanels, EachImageGivesItsPanelsMarksPreviewsAndStatusLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const firmware::Image image = ImageOf(c);
        const GuiPanels panels = GuiPanelsOf(image);
        const LayoutPanel& a = panels.Of(Layout::A0000);
        const LayoutPanel& f = panels.Of(Layout::F0000);
        EXPECT_EQ(a.shown, c.shownA);
        EXPECT_EQ(f.shown, c.shownF);
        // The panels are expected one by one above; this adds that either of them alone is enough.
        EXPECT_EQ(panels.AnyShown(), c.shownA || c.shownF);
        // A save button only where one layout alone holds.
        EXPECT_EQ(a.offersSave, c.shownA && !c.shownF);
        EXPECT_EQ(f.offersSave, c.shownF && !c.shownA);
        EXPECT_EQ(a.marked, c.markedA);
        EXPECT_EQ(f.marked, c.markedF);
        // The Condor GUI of the 0xA0000 layout shows why the last one counts: its marks give Fte,
        // then Condor, and Condor must come out selected.
        EXPECT_EQ(a.Selected(), c.markedA.empty() ? std::nullopt : std::optional(c.markedA.back()));
        EXPECT_EQ(a.previews, c.previewsA);
        EXPECT_EQ(f.previews, c.previewsF);
        EXPECT_EQ(a.hiddenPreview, c.hiddenA);
        // Must stay empty in every case, also when the 0xA0000 panel hides a preview.
        EXPECT_EQ(f.hiddenPreview, std::nullopt);
        // Each panel carries its own line whether or not it is shown or has a mark. Only the bar's
        // line below depends on the marks.
        EXPECT_EQ(a.statusLine, GuiStatusLine(image, Layout::A0000));
        EXPECT_EQ(f.statusLine, GuiStatusLine(image, Layout::F0000));
        // With marks in both layouts the bar must end with the 0xF0000 line, as that layout comes
        // later. Without any mark the value must be absent, not an empty string, so that the bar
        // can keep its text.
        if (c.statusFrom) {
            EXPECT_EQ(panels.statusLine, GuiStatusLine(image, *c.statusFrom));
        } else {
            EXPECT_EQ(panels.statusLine, std::nullopt);
        }
    }
}

// What a panel shows after Gui depends on what it showed before: a brand already chosen is
// not chosen anew, so the previews shown meanwhile stay; in the 0xF0000 layout a brand chosen
// anew hides the marks' previews shown before it, in the 0xA0000 layout it does not.
TEST(GuiPanels, APanelAfterGuiFollowsFromWhatItShowedBefore) {
    using enum Brand;
    struct Case {
        std::string_view name;
        Layout layout;
        std::vector<Brand> marked;
        std::vector<Brand> previews;
        std::optional<Brand> hidden;
        BrandPanelState before;
        BrandPanelState after;
    };
    const Case cases[] = {
        {"no mark: as before",
         Layout::F0000,
         {},
         {},
         std::nullopt,
         {std::nullopt, {Condor}},
         {std::nullopt, {Condor}}},
        {"F0000 chosen anew: its preview alone",
         Layout::F0000,
         {Fte},
         {Fte, Starsat},
         std::nullopt,
         {std::nullopt, {Condor}},
         {Fte, {Fte}}},
        {"F0000 already chosen: the previews add up",
         Layout::F0000,
         {Fte},
         {Starsat},
         std::nullopt,
         {Fte, {Fte}},
         {Fte, {Fte, Starsat}}},
        {"F0000 the AAA mark hides a preview",
         Layout::F0000,
         {Fte},
         {},
         Fte,
         {Fte, {Fte}},
         {Fte, {}}},
        {"A0000 chosen anew keeps the marks' previews",
         Layout::A0000,
         {Condor, Starnet},
         {DigiClass},
         std::nullopt,
         {Fte, {Fte}},
         {Starnet, {DigiClass, Starnet}}},
        {"A0000 every mark the chosen brand",
         Layout::A0000,
         {Fte, Fte},
         {},
         std::nullopt,
         {Fte, {Condor}},
         {Fte, {Condor}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutPanel panel{c.layout};
        panel.shown = true;
        panel.marked = c.marked;
        panel.previews = c.previews;
        panel.hiddenPreview = c.hidden;
        EXPECT_EQ(PanelAfterGui(panel, c.before), c.after);
    }
}

}  // namespace
}  // namespace velmora::brandgui
