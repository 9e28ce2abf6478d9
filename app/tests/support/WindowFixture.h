// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/tests/support/ScriptedDialogs.h"
#include "app/window/MainWindow.h"
#include "app/window/SaveTarget.h"
#include "common/testing/TestFiles.h"
#include "firmware/ImageBuffer.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::app::testing {

// A test of the main window: its own scratch directory, configuration directory, data
// directory (where the store of originals lives) and runtime directory, its own firmware image and
// scripted dialogs. The window is made by Start(), so a test can change its surroundings first.
class WindowTest : public scratch::ScratchTest {
  protected:
    // Makes and shows the window; startUp runs, with the about box answered at once.
    MainWindow& Start();
    MainWindow& Window() { return *window_; }
    // Opens, through the Open dialog, a copy of the family's sample (or of `bytes`) in the
    // test's folder, so that commands may change it; returns the copy's path.
    std::string OpenCopyOf(const std::string& family,
                           const std::vector<std::uint8_t>* bytes = nullptr);
    // Picks, with the jpg button of picture slot 1 or 2 as a user does, the picture for the
    // logo insertion.
    void PickPicture(int slot, const std::string& picture);
    // The save action for `target` offered, as the view that writes it offers it; the save
    // command for `target`, as that view runs it.
    void OfferSave(SaveTarget target);
    // The object name of the save action that writes `target`.
    static const char* SaveActionOf(SaveTarget target);
    // A GUI's save goes on past the warning a stand-in gets, unless the test answers it.
    void Save(SaveTarget target);
    // How far the logo the window painted is from a picture (a JPEG or PPM file): the mean
    // difference per colour sample.
    double PaintedLogoDifferenceFrom(const std::string& picture);

    std::filesystem::path configDir_ = temp_.path() / "config";
    std::filesystem::path runtimeDir_ = temp_.path() / "runtime";
    scratch::ScopedEnv configSetting_{"XDG_CONFIG_HOME", configDir_.string()};
    scratch::ScopedEnv runtimeSetting_{"XDG_RUNTIME_DIR", runtimeDir_.string()};
    scratch::ScopedEnv dataSetting_{"XDG_DATA_HOME", (temp_.path() / "data").string()};
    firmware::Image image_;
    std::optional<scratch::Scratch> windowScratch_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

using velmora::testing::DirectoryEntries;

}  // namespace velmora::app::testing
