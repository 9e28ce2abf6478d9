// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-draw-test-picture WIDTH HEIGHT OUT.ppm
// Draws a picture of any size as a binary PPM for the encoder: one colour, red well above
// blue, brightened along ramps across and down, so that the picture differs from its
// mirror images and from itself with red and blue swapped. Only the brightness varies,
// which the encoder keeps for every pixel; the colour, which it keeps for every two by two
// pixels only, stays the same.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/FileIo.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmora-draw-test-picture WIDTH HEIGHT OUT.ppm\n");
        return 2;
    }
    const int width = std::stoi(argv[1]);
    const int height = std::stoi(argv[2]);
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const auto ramp = [](int at, int length, int from, int to) {
        return from + (to - from) * at / (length > 1 ? length - 1 : 1);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int brightness = ramp(y, height, 0, 60) + ramp(x, width, 0, 30);
            for (const int colour : {110, 60, 20}) {
                bytes.push_back(static_cast<std::uint8_t>(colour + brightness));
            }
        }
    }
    velmora::WriteFileBytes(argv[3], bytes, 0644);
    return 0;
}
