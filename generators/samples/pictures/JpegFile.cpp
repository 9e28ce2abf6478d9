// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/JpegFile.h"

#include "logo/JpegCompress.h"

namespace velmora::samples {

// Passes the canvas's packed RGB pixels with their width and height to logo::CompressJpeg, asking
// for baseline storage at the given quality.
std::vector<std::uint8_t> EncodeBaselineJpeg(const Canvas& canvas, int quality) {
    return logo::CompressJpeg(
        {canvas.width(), canvas.height(), logo::JpegSamples::Rgb, canvas.pixels()}, quality,
        logo::JpegStorage::Baseline, "Cannot encode the JPEG picture");
}

}  // namespace velmora::samples
