// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/window-pictures/WindowPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/resources/ResourceNames.h"
#include "generators/window-pictures/BrandPreviewPicture.h"
#include "generators/window-pictures/GifEncoder.h"
#include "generators/window-pictures/ProgramIcon.h"
#include "generators/window-pictures/SignalAnimation.h"
#include "generators/window-pictures/ToolbarIcons.h"
#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::resources {
namespace {

// Previews are stored as JPEG of the quality every other Velmora JPEG uses; PNG keeps Qt's
// default compression (a PNG "quality" would lower the compression instead).
constexpr int kJpegQuality = 90;
// QImageWriter takes -1 as the request for the format's default setting.
constexpr int kDefaultQuality = -1;

// Missing parent folders are created first, which lets names contain subfolders; folders that
// already exist are no error. The error_code overload keeps std::filesystem from throwing its own
// exception type, so a failure surfaces as Error with the folder's name.
void WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    if (failure) {
        throw Error("Cannot create the folder " + file.parent_path().string() + ": " +
                    failure.message());
    }
    WriteFileBytes(file.string(), bytes, 0644);
}

// Encodes into memory before touching the disk, so a picture that cannot be encoded leaves neither
// a folder nor a partial file behind. The format comes from the argument, not from the file name's
// extension.
void WriteImage(const std::filesystem::path& directory, std::string_view name, const QImage& image,
                const char* format, int quality) {
    const std::filesystem::path file = directory / name;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        throw Error("Cannot write " + file.string() + ": " + writer.errorString().toStdString());
    }
    // The span only borrows the bytes of `encoded`, which stays alive and unchanged until the call
    // returns.
    WriteBytes(file, std::span(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                               static_cast<std::size_t>(encoded.size())));
}

void WritePng(const std::filesystem::path& directory, std::string_view name, const QImage& image) {
    WriteImage(directory, name, image, "png", kDefaultQuality);
}

}  // namespace

// The first failure ends the run, and pictures written before it stay on disk.
void WriteWindowPictures(const std::filesystem::path& directory) {
    for (int index = 0; index < kToolbarIconCount; ++index) {
        WritePng(directory, ToolbarIconFile(index), DrawToolbarIcon(index));
    }
    WriteBytes(directory / kAnimationFile, EncodeGif(DrawSignalAnimation()));
    for (const BrandPreview& preview : kBrandPreviews) {
        WriteImage(directory, preview.file, DrawBrandPreview(preview), "jpeg", kJpegQuality);
    }
    WritePng(directory, kProgramIconFile, DrawProgramIcon(kProgramIconSize));
    // Each size is drawn afresh from the shapes instead of being scaled from a finished image.
    for (const int size : kInstalledIconSizes) {
        WritePng(directory, InstalledIconFile(size), DrawProgramIcon(size));
    }
}

}  // namespace velmora::resources
