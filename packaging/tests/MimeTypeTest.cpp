// SPDX-License-Identifier: GPL-3.0-or-later
// The MIME type the package installs for firmware images, read by Qt's MIME database the
// way a file manager reads it, from the installed package file.
#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"

namespace velmora::packaging {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

constexpr char kFirmwareType[] = "application/x-ali-m3329-firmware";

TEST(FirmwareMimeType, FirmwareImagesAreToldByTheirContentsNotByTheirEnding) {
    const TempDir temp;
    // A data folder that holds nothing but the package's MIME file; the system's types come
    // after it.
    const std::filesystem::path packages = temp.path() / "share/mime/packages";
    std::filesystem::create_directories(packages);
    std::filesystem::copy_file(VELMORA_MIME_PACKAGE, packages / "velmora.xml");
    qputenv("XDG_DATA_DIRS",
            QByteArray::fromStdString((temp.path() / "share").string() + ":/usr/share"));

    const std::vector<std::uint8_t> delta = ReadFile(SamplePath("delta"));
    std::vector<std::uint8_t> noSmt = delta;
    noSmt[0x21] = 'X';
    std::vector<std::uint8_t> shifted(1, 0);
    shifted.insert(shifted.end(), delta.begin(), delta.end());
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool firmware;
    };
    std::vector<Case> cases;
    for (const char* family : {"alpha", "beta", "gamma", "delta", "epsilon"}) {
        cases.push_back({std::string(family) + ".bin", ReadFile(SamplePath(family)), true});
    }
    cases.push_back({"receiver-flash", delta, true});
    cases.push_back({"no-smt.bin", noSmt, false});
    cases.push_back({"shifted.bin", shifted, false});
    cases.push_back({"empty.bin", {}, false});
    cases.push_back({"bootloader-only.bin",
                     std::vector<std::uint8_t>(delta.begin(), delta.begin() + 0x1A), false});

    const QMimeDatabase database;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = temp.file(c.name);
        WriteFile(file, c.bytes);
        const QString type = database.mimeTypeForFile(QString::fromStdString(file)).name();
        EXPECT_EQ(type == QLatin1String(kFirmwareType), c.firmware) << type.toStdString();
    }
}

}  // namespace
}  // namespace velmora::packaging
