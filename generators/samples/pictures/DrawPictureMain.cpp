// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-draw-picture NAME OUT.jpg: draws one of the pictures of the sample firmware
// images, or one of the benchmarks' pictures, and writes it the way the logo insertion
// hands pictures to the encoder.
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "generators/samples/pictures/BenchmarkPictures.h"
#include "generators/samples/pictures/JpegFile.h"
#include "generators/samples/pictures/SampleScenes.h"

namespace {

using namespace velmora::samples;

// "bootlogo|radiologo|...": every name the program draws, from the tables.
std::string pictureNames() {
    std::string names;
    for (const SampleScene& scene : kSampleScenes) names.append(scene.name).append("|");
    for (const BenchmarkPicture& picture : kBenchmarkPictures) {
        names.append(picture.name).append("|");
    }
    names.pop_back();
    return names;
}

bool isScene(std::string_view name) {
    return std::any_of(kSampleScenes.begin(), kSampleScenes.end(),
                       [&](const SampleScene& scene) { return scene.name == name; });
}

Canvas drawPicture(std::string_view name) {
    if (const BenchmarkPicture* picture = BenchmarkPictureNamed(name)) return picture->draw();
    return DrawScene(SceneNamed(name));
}

}  // namespace

int main(int argc, char** argv) {
    // An unknown name gets the usage, which lists the known ones.
    if (argc != 3 || (!isScene(argv[1]) && BenchmarkPictureNamed(argv[1]) == nullptr)) {
        std::cerr << "usage: velmora-draw-picture " << pictureNames() << " OUT.jpg\n";
        return 2;
    }
    try {
        velmora::ReplaceFile(argv[2], EncodeBaselineJpeg(drawPicture(argv[1]), kLogoJpegQuality));
        return 0;
    } catch (const velmora::Error& error) {
        std::cerr << "velmora-draw-picture: " << error.what() << '\n';
        return 1;
    }
}
