// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/ZlibStreamFit.h"

#include <string>

#include "common/Error.h"
#include "generators/payloads/gui/ZlibStoredFront.h"

namespace velmora::payloads {
namespace {

// The noise search aims this many bytes short of the size; the stored count makes up the
// rest, one data byte at a time.
constexpr std::size_t kShortfall = 32;
constexpr std::size_t kStoredCountSteps = 512;
constexpr std::uint32_t kNoisePrecision = 1u << 12;
// When the stored count steps over the size, the data is made a little more compressible
// and the fine search starts again.
constexpr std::uint32_t kNoiseRetreat = 1u << 22;
constexpr int kAttempts = 16;

// The highest noise whose stream, with minStored bytes stored, stays kShortfall bytes
// short of streamSize; the size grows with the noise, if not strictly.
std::uint32_t CoarseNoise(const GuiDataMaker& makeData, std::size_t minStored,
                          std::size_t streamSize) {
    const auto fits = [&](std::uint64_t noise) {
        const std::vector<std::uint8_t> data = makeData(static_cast<std::uint32_t>(noise));
        return ZlibStoredFront(data, minStored).size() + kShortfall <= streamSize;
    };
    if (!fits(0)) {
        throw Error("GUI data does not compress into a " + std::to_string(streamSize) +
                    "-byte stream");
    }
    if (fits(0xFFFFFFFF)) {
        throw Error("GUI data cannot fill a " + std::to_string(streamSize) + "-byte stream");
    }
    std::uint64_t fitting = 0;
    std::uint64_t overflowing = 0xFFFFFFFF;
    while (overflowing - fitting > kNoisePrecision) {
        const std::uint64_t noise = (fitting + overflowing) / 2;
        (fits(noise) ? fitting : overflowing) = noise;
    }
    return static_cast<std::uint32_t>(fitting);
}

}  // namespace

std::vector<std::uint8_t> FitZlibStream(const GuiDataMaker& makeData, std::size_t minStored,
                                        std::size_t streamSize) {
    std::uint32_t noise = CoarseNoise(makeData, minStored, streamSize);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::vector<std::uint8_t> data = makeData(noise);
        for (std::size_t stored = minStored;
             stored < minStored + kStoredCountSteps && stored <= data.size(); ++stored) {
            std::vector<std::uint8_t> stream = ZlibStoredFront(data, stored);
            if (stream.size() == streamSize) return stream;
            if (stream.size() > streamSize) break;
        }
        noise = noise > kNoiseRetreat ? noise - kNoiseRetreat : 0;
    }
    throw Error("No GUI data found whose zlib stream is exactly " + std::to_string(streamSize) +
                " bytes");
}

}  // namespace velmora::payloads
