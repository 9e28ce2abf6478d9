// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-make-samples STILL_DIR OUT_DIR: writes one sample firmware image per family
// (alpha.bin .. epsilon.bin) into OUT_DIR, with the logo stills STILL_DIR/<logo>.mpg.
#include <iostream>
#include <string>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "decoder/LogoTargets.h"
#include "generators/samples/EncodedStill.h"
#include "generators/samples/SampleImage.h"

int main(int argc, char** argv) {
    using namespace velmora::samples;
    if (argc != 3) {
        std::cerr << "usage: velmora-make-samples STILL_DIR OUT_DIR\n";
        return 2;
    }
    const std::string stillDir = argv[1];
    const std::string outDir = argv[2];
    try {
        // Every still is checked before the first image is written.
        EncodedStills stills;
        for (const velmora::decoder::LogoTarget& logo : velmora::decoder::kLogoTargets) {
            stills[logo.chunkName] = ReadEncodedStill(
                stillDir + "/" + std::string(logo.chunkName) + ".mpg", logo.sizeLimit);
        }
        for (const SampleLayout& layout : kSampleLayouts) {
            velmora::ReplaceFile(outDir + "/" + std::string(layout.family) + ".bin",
                                 BuildSampleImage(layout, stills));
        }
        return 0;
    } catch (const velmora::Error& error) {
        std::cerr << "velmora-make-samples: " << error.what() << '\n';
        return 1;
    }
}
