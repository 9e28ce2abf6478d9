// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/FileReplace.h"
#include "common/testing/ReplaceFaults.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/StandInEncoder.h"
#include "mpeg2lib/tests/support/TestStills.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::ReplaceFaultCase;

// A change of the firmware file made through the window as a user makes it: for a GUI,
// Gui, a brand chosen and its layout's save button; for a logo, a picture picked with the
// jpg button of its slot and the logo's save button. Every change is confirmed with Yes.
struct WindowChange {
    std::string_view name;
    std::string_view family;
    std::optional<brandgui::Brand> brand;  // a GUI install's choice; none for a logo
    int pictureSlot;                       // a logo's picture slot
    SaveTarget save;
};

constexpr WindowChange kWindowChanges[] = {
    {"FteGuiAtF0000", "delta", brandgui::Brand::Fte, 0, SaveTarget::GuiF0000},
    {"CondorGuiAtA0000", "alpha", brandgui::Brand::Condor, 0, SaveTarget::GuiA0000},
    {"BootLogo", "delta", std::nullopt, 1, SaveTarget::BootLogo},
    {"RadioLogo", "delta", std::nullopt, 2, SaveTarget::RadioLogo},
    {"RadioBackground", "alpha", std::nullopt, 2, SaveTarget::RadioBackground},
};

void PrintTo(const WindowChange& change, std::ostream* out) {
    *out << change.name;
}

class WindowWriteFault
    : public WindowTest,
      public ::testing::WithParamInterface<std::tuple<WindowChange, ReplaceFaultCase>> {
  protected:
    void SetUp() override { Start(); }

    // Every encoding gives a sample's still at once: the encoder is not what is tested.
    logo::testing::StandInEncoder encoder_{
        temp_.path() / "stand-in",
        logo::testing::WritesStill(mpeg2lib::testing::SampleStills()[0].stream)};
};

// The write of the firmware file fails at each of its steps in turn: the error box tells
// why, the file is byte for byte the old one, the image buffer holds it (and zero bytes
// behind it), no success is shown, and the folder holds the files it held before.
TEST_P(WindowWriteFault, LeavesTheFileTheImageAndTheFolderAsTheyWere) {
    const auto& [change, fault] = GetParam();
    const std::string file = OpenCopyOf(std::string(change.family));
    const std::vector<std::uint8_t> old = ReadFile(file);
    const std::vector<std::string> folder = DirectoryEntries(temp_.path());
    if (change.brand) {
        ActionNamed(Window(), "gui")->trigger();
        const auto layout =
            change.save == SaveTarget::GuiF0000 ? brandgui::Layout::F0000 : brandgui::Layout::A0000;
        BrandRadio(Window(), layout, *change.brand)->setChecked(true);
    } else {
        PickPicture(change.pictureSlot, mpeg2lib::testing::SampleStills()[2].picture);
    }
    dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
    {
        const ScopedReplaceFault injected(file, velmora::testing::FaultOf(fault));
        Save(change.save);
    }

    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].toStdString(), velmora::testing::FailureMessage(file, fault));
    EXPECT_FALSE(StatusBarOf(Window())->state().contains(QStringLiteral("Success")));
    EXPECT_EQ(ReadFile(file), old);
    std::vector<std::uint8_t> buffer = old;
    buffer.resize(firmware::ImageCapacity, 0);
    EXPECT_EQ(image_.ImageLength, old.size());
    const auto differ = std::ranges::mismatch(image_.ImageBuffer, buffer);
    EXPECT_TRUE(differ.in1 == image_.ImageBuffer.end())
        << "the image buffer differs from byte " << differ.in1 - image_.ImageBuffer.begin();
    EXPECT_EQ(DirectoryEntries(temp_.path()), folder);
    EXPECT_TRUE(Window().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EachStep, WindowWriteFault,
                         ::testing::Combine(::testing::ValuesIn(kWindowChanges),
                                            ::testing::ValuesIn(velmora::testing::kReplaceFaults)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    velmora::testing::TestNameOf(std::get<1>(test.param));
                         });

}  // namespace
}  // namespace velmora::app::testing
