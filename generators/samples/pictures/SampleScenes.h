// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "generators/samples/pictures/BlockLetters.h"
#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

enum class Emblem { SatelliteDish, RadioMast, Orbits };

// One picture of the sample firmware images: a smooth background, one emblem and a
// caption. The name is what the build asks the picture program for.
struct SampleScene {
    std::string_view name;
    Rgb top;
    Rgb bottom;
    Emblem emblem;
    Rgb emblemColour;
    BlockText caption;
};

// clang-format off
inline constexpr std::array<SampleScene, 3> kSampleScenes{{
    {"bootlogo",  {8, 24, 72},  {36, 122, 160}, Emblem::SatelliteDish, {228, 232, 240},
     {"VELMORA", kPictureWidth / 2.0, 440, 14, {250, 200, 70}}},
    {"radiologo", {58, 20, 72}, {214, 120, 56}, Emblem::RadioMast,     {250, 238, 210},
     {"RADIO",   kPictureWidth / 2.0, 440, 16, {255, 255, 255}}},
    {"radioback", {14, 52, 64}, {70, 140, 110}, Emblem::Orbits,        {190, 230, 210},
     {"VELMORA", kPictureWidth / 2.0, 36,  7,  {220, 240, 230}}},
}};
// clang-format on

// The scene with this name; an unknown name raises velmora::Error.
const SampleScene& SceneNamed(std::string_view name);

Canvas DrawScene(const SampleScene& scene);

}  // namespace velmora::samples
