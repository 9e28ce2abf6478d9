// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <string>
#include <vector>

#include "app/resources/ResourceNames.h"
#include "common/testing/TestFiles.h"

namespace velmora::resources {
namespace {

// What one run leaves for the tests to judge; the error text is also printed when an expectation
// on the run fails.
struct ProgramRun {
    int exitCode;
    std::string errors;
};

// Both waits take -1, so a slow run is waited out instead of ending at Qt's default of 30 seconds.
// A crash is recorded as a failed expectation, yet the result is still returned, so callers must
// check the exit code themselves.
ProgramRun RunPictureProgram(const QStringList& arguments) {
    QProcess program;
    program.start(QStringLiteral(VELMORA_PICTURE_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForStarted(-1));
    program.waitForFinished(-1);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return {program.exitCode(), program.readAllStandardError().toStdString()};
}

// Each name serves twice in the byte comparison: as a file in the program's output folder and as a
// resource under ":/velmora/".
std::vector<std::string> CarriedPictureNames() {
    std::vector<std::string> names{std::string(kAnimationFile), std::string(kProgramIconFile)};
    for (int index = 0; index < kToolbarIconCount; ++index) names.push_back(ToolbarIconFile(index));
    for (const BrandPreview& preview : kBrandPreviews) names.emplace_back(preview.file);
    return names;
}

// A resource that cannot be opened fails the test under its name without ending it, so the
// remaining pictures are still compared.
QByteArray CarriedBytes(const std::string& name) {
    QFile carried(QStringLiteral(":/velmora/") + QString::fromStdString(name));
    EXPECT_TRUE(carried.open(QIODevice::ReadOnly)) << name;
    return carried.readAll();
}

// The build drew the carried pictures in one run; a second run must draw the same bytes,
// or every build would change the program for nothing.
TEST(PictureProgram, DrawsTheCarriedPicturesByteForByteAgain) {
    testing::TempDir out;
    const ProgramRun run = RunPictureProgram({QString::fromStdString(out.path().string())});
    // Stops here on failure, since comparing files that were never drawn would bury the program's
    // own message.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const std::string& name : CarriedPictureNames()) {
        const auto drawn = testing::ReadFile(out.file(name));
        const QByteArray carried = CarriedBytes(name);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(drawn.data()),
                             static_cast<qsizetype>(drawn.size())),
                  carried)
            << name;
    }
    // The installed icons are checked by size and alpha channel only, not against carried bytes.
    // An icon that cannot be loaded gives a null QImage of size 0 x 0, which the size check
    // catches.
    for (const int size : kInstalledIconSizes) {
        const QImage icon(QString::fromStdString(out.file(InstalledIconFile(size))));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
    }
}

TEST(PictureProgram, NamesTheFolderItCannotCreate) {
    testing::TempDir out;
    // A plain file stands where the parent folder would have to be, so creating "taken/pictures"
    // fails with the system's "Not a directory".
    testing::WriteFile(out.file("taken"), std::string_view("a file, not a folder"));
    const std::string target = out.file("taken") + "/pictures";
    const ProgramRun run = RunPictureProgram({QString::fromStdString(target)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(out.file("taken")), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Not a directory"), std::string::npos) << run.errors;
}

TEST(PictureProgram, WithoutAnOutputFolderShowsItsUsage) {
    const ProgramRun run = RunPictureProgram({});
    // A missing argument ends with 2, which keeps it apart from the 1 of a folder that cannot be
    // created.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace velmora::resources
