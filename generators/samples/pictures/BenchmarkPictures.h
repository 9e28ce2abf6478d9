// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "generators/samples/pictures/Canvas.h"
#include "generators/samples/pictures/CaptionPicture.h"
#include "generators/samples/pictures/FlatDrawing.h"
#include "generators/samples/pictures/Landscape.h"
#include "generators/samples/pictures/WovenCloth.h"

namespace velmora::samples {

// The pictures the build draws beside the sample firmware images' logos, for the
// benchmarks of the logo encoder and the README's comparison of encodings: each of a kind
// a user may pick as a logo. The name is what the build asks the picture program for.
struct BenchmarkPicture {
    std::string_view name;
    Canvas (*draw)();
};

inline constexpr std::array<BenchmarkPicture, 4> kBenchmarkPictures{{
    {"landscape", DrawLandscape},
    {"drawing", DrawFlatDrawing},
    {"caption", DrawCaptionPicture},
    {"texture", DrawWovenCloth},
}};

// The picture of that name, or nullptr when it is none of them.
inline const BenchmarkPicture* BenchmarkPictureNamed(std::string_view name) {
    const auto* picture = std::find_if(kBenchmarkPictures.begin(), kBenchmarkPictures.end(),
                                       [&](const BenchmarkPicture& p) { return p.name == name; });
    return picture == kBenchmarkPictures.end() ? nullptr : picture;
}

}  // namespace velmora::samples
