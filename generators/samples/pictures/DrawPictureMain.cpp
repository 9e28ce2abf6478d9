// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-draw-picture NAME OUT.jpg: draws one of the pictures of the sample firmware
// images, or the landscape, and writes it the way the logo insertion hands pictures to the encoder.
#include <iostream>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "generators/samples/pictures/JpegFile.h"
#include "generators/samples/pictures/Landscape.h"
#include "generators/samples/pictures/SampleScenes.h"

int main(int argc, char** argv) {
    using namespace velmora::samples;
    if (argc != 3) {
        std::cerr << "usage: velmora-draw-picture bootlogo|radiologo|radioback|landscape OUT.jpg\n";
        return 2;
    }
    try {
        const Canvas canvas =
            argv[1] == kLandscapeName ? DrawLandscape() : DrawScene(SceneNamed(argv[1]));
        velmora::ReplaceFile(argv[2], EncodeBaselineJpeg(canvas, kLogoJpegQuality));
        return 0;
    } catch (const velmora::Error& error) {
        std::cerr << "velmora-draw-picture: " << error.what() << '\n';
        return 1;
    }
}
