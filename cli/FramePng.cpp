#include "cli/FramePng.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <span>

#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::cli {

void WriteFramePng(const std::uint8_t* frame, int width, int height, const std::string& path) {
    QImage picture(width, height, QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int line = 0; line < height; ++line) {
        const std::uint8_t* bgr = frame + static_cast<std::size_t>(height - 1 - line) * rowBytes;
        std::uint8_t* rgb = picture.scanLine(line);
        for (std::size_t sample = 0; sample < rowBytes; sample += 3) {
            rgb[sample] = bgr[sample + 2];
            rgb[sample + 1] = bgr[sample + 1];
            rgb[sample + 2] = bgr[sample];
        }
    }
    // The picture is encoded in memory and written by WriteFileBytes: a file that cannot be
    // written is then told in the same words as for every other output, and the PNG
    // library never meets a failing file to complain about on stderr.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        throw Error("Cannot write " + path + ": " + writer.errorString().toStdString());
    }
    WriteFileBytes(path,
                   std::span(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                             static_cast<std::size_t>(encoded.size())),
                   0644);
}

}  // namespace velmora::cli
