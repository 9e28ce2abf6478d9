// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <png.h>

#include <string>

#include "common/Error.h"

namespace velmora::logo {

// The state of libpng's simplified interface, released however the work ends. That
// interface tells every failure through its return value and `message`: it never jumps,
// ends the program or writes to stderr, so whatever fails becomes one velmora::Error.
struct PngImage {
    png_image image{};

    PngImage() { image.version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(&image); }

    // Raises velmora::Error "<failure>: <libpng's reason>" when `result`, what a call of the
    // interface returned, tells a failure.
    void Require(int result, const std::string& failure) const {
        if (result == 0) throw Error(failure + ": " + image.message);
    }
};

}  // namespace velmora::logo
