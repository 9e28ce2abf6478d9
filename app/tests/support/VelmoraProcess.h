// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmora::app::testing {

// Where one run of the built program keeps its files; runs that share the runtime and
// configuration directories see each other as copies of the same user's program.
struct ProgramSurroundings {
    std::filesystem::path scratchDir;
    std::filesystem::path runtimeDir;
    std::filesystem::path configHome;
    std::filesystem::path testLog;  // what the run showed, one line per dialog
    // When set, the run saves a picture of its window there once it is up, and closes.
    std::filesystem::path screenshot;
    // When set, the run is the shipped program, as the user gets it: it draws on this X
    // display (":5") and shows its real dialogs, which nobody answers. It is handed the
    // test log and screenshot switches all the same, and must pay them no heed.
    QString x11Display;
    // When set, the run's QT_SCALE_FACTOR ("2"): Qt draws everything that many times larger.
    QString scaleFactor;
    // When set, the folder the run starts in; else the test's own.
    std::filesystem::path workingDirectory;
    // The run's XDG_DATA_HOME, where the store of originals lives; when empty, "data" beside
    // the configuration directory, so that no run keeps anything in the user's own.
    std::filesystem::path dataHome;
};

// A run of the shipped program on the X display, its files (scratch, runtime and configuration
// directories, dialogs.log) in the folder.
ProgramSurroundings ShippedRunIn(const std::filesystem::path& folder, const QString& x11Display);

// The test build velmora-under-test, started off screen with the test-log switch on: it
// answers its own dialogs and notes them in the test log. Or, given an X display, the shipped
// velmora as the user gets it.
class VelmoraProcess {
  public:
    // The arguments are bytes, as a shell passes them: a file name need not be UTF-8.
    VelmoraProcess(const ProgramSurroundings& surroundings,
                   const std::vector<std::string>& arguments = {});
    ~VelmoraProcess();
    VelmoraProcess(const VelmoraProcess&) = delete;
    VelmoraProcess& operator=(const VelmoraProcess&) = delete;

    QProcess& process() { return process_; }
    // The lines of the test log so far.
    QStringList LogLines() const;
    // Waits until the run has noted the line in its test log; false if it ended first.
    bool WaitForLogLine(const QString& line);
    // Waits for the end of a run that ends by itself; false if it did not.
    bool WaitForEnd();

  private:
    ProgramSurroundings surroundings_;
    QProcess process_;
};

// The folder the window made for itself inside the scratch directory (the one that carries
// the private-folder mark); an empty path when there is none, or more than one.
std::filesystem::path WindowFolderIn(const std::filesystem::path& scratchDir);

// Waits, handling events, until the condition holds; false if it still does not hold after
// a generous while, which only a broken program takes.
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace velmora::app::testing
