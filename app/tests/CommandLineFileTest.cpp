// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, given a file on its command line whose name is not UTF-8.
#include <gtest/gtest.h>

#include <functional>

#include "app/tests/support/VelmoraProcess.h"
#include "common/TextEscape.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::SamplePath;
using velmora::testing::TempDir;

const QString kAboutBox = QStringLiteral("modal: aboutDialog");

TEST(CommandLineFileTest, FileNameThatIsNotUtf8IsOpenedByItsBytes) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        // What the run reports between the about box at start and the one at close; the
        // error names the file as the error box shows it, with U+FFFD for the Latin-1 byte.
        std::function<QStringList(const std::string&)> reported;
    };
    const Case cases[] = {
        {"firmware image",
         [](const std::filesystem::path& file) {
             std::filesystem::copy_file(SamplePath("delta"), file);
         },
         [](const std::string& file) {
             return QStringList{QStringLiteral("opened: ") + QString::fromUtf8(file)};
         }},
        // Only a run that found the file can tell that it is a directory. The box names it
        // as velmora-cli does, its byte that is no UTF-8 escaped.
        {"directory",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         [](const std::string& file) {
             return QStringList{QStringLiteral("error: Cannot read ") +
                                QString::fromStdString(TerminalText(file, TextEncoding::Utf8)) +
                                QStringLiteral(": not a regular file")};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir temp;
        const std::filesystem::path file = temp.path() / "lat\xe9.bin";  // Latin-1 "laté.bin"
        c.make(file);
        // The run saves its picture and closes once it is up, so its log is complete when
        // it ends.
        VelmoraProcess run(
            {temp.path() / "scratch", temp.path() / "runtime", temp.path() / "config",
             temp.path() / "dialogs.log", temp.path() / "window.png"},
            {file.string()});
        ASSERT_TRUE(run.WaitForEnd());
        EXPECT_EQ(run.process().exitCode(), 0);
        EXPECT_EQ(run.LogLines(),
                  QStringList{kAboutBox} + c.reported(file.string()) + QStringList{kAboutBox});
    }
}

}  // namespace
}  // namespace velmora::app::testing
