// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tests/support/WindowFixture.h"

#include <QAction>

#include "app/tests/support/WindowControls.h"
#include "common/testing/TestFiles.h"
#include "mpeg2lib/tests/support/TestPictures.h"

namespace velmora::app::testing {

MainWindow& WindowTest::Start() {
    std::filesystem::create_directories(runtimeDir_);
    // The user's data home is there from the start, as it is on a desktop: what the window
    // keeps in it is no file beside the firmware.
    std::filesystem::create_directories(temp_.path() / "data");
    std::filesystem::permissions(runtimeDir_, std::filesystem::perms::owner_all);
    // Decided as the program decides it when it starts.
    windowScratch_.emplace(scratch::Scratch::FromEnvironment());
    window_ = std::make_unique<MainWindow>(image_, *windowScratch_, dialogs_);
    window_->show();
    window_->openHandedFilesFromNowOn();  // as the program does once it has started
    return *window_;
}

std::string WindowTest::OpenCopyOf(const std::string& family,
                                   const std::vector<std::uint8_t>* bytes) {
    // The name depends on the family alone, so a second call with the same family overwrites the
    // first copy.
    const std::string file = temp_.file(family + ".bin");
    velmora::testing::WriteFile(
        file, bytes != nullptr ? *bytes
                               : velmora::testing::ReadFile(velmora::testing::SamplePath(family)));
    // Queued before the trigger, because a file dialog that finds no answer fails the test.
    dialogs_.fileChoices.push_back(QString::fromStdString(file));
    ActionNamed(*window_, "open")->trigger();
    return file;
}

void WindowTest::PickPicture(int slot, const std::string& picture) {
    LogoCommands(*window_).offerPicture(slot);
    dialogs_.fileChoices.push_back(QString::fromStdString(picture));
    ActionNamed(*window_, "choosePicture")->trigger();
}

void WindowTest::OfferSave(SaveTarget target) {
    switch (target) {
        case SaveTarget::GuiF0000:
            return GuiCommands(*window_).offerSave(brandgui::Layout::F0000);
        case SaveTarget::GuiA0000:
            return GuiCommands(*window_).offerSave(brandgui::Layout::A0000);
        default:
            return LogoCommands(*window_).offerSave(target);
    }
}

const char* WindowTest::SaveActionOf(SaveTarget target) {
    const bool gui = target == SaveTarget::GuiF0000 || target == SaveTarget::GuiA0000;
    return gui ? "saveGui" : "save";
}

void WindowTest::Save(SaveTarget target) {
    OfferSave(target);
    const bool gui = target == SaveTarget::GuiF0000 || target == SaveTarget::GuiA0000;
    // A user who installs a stand-in GUI has read its warning and goes on.
    const std::size_t scripted = dialogs_.warnAnswers.size();
    if (gui) dialogs_.warnAnswers.push_back(true);
    ActionNamed(*window_, SaveActionOf(target))->trigger();
    if (dialogs_.warnAnswers.size() > scripted) dialogs_.warnAnswers.pop_back();
}

double WindowTest::PaintedLogoDifferenceFrom(const std::string& picture) {
    // The window's logo bitmap: rows from the top, blue-green-red pixels.
    constexpr mpeg2lib::testing::FrameLayout kBitmapLayout{false, true};
    return mpeg2lib::testing::MeanFrameDifference(LogoFrame(*window_)->shownLogo().constBits(),
                                                  mpeg2lib::testing::ReadPicture(picture),
                                                  kBitmapLayout);
}

}  // namespace velmora::app::testing
