// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the figures of the firmware core for one 2 MiB image: the CRC throughput of the
// product (CalculateCRC, through the fastest method the processor offers) and of each
// method by itself, beside the memcpy throughput of the same cached buffer, and the time of
// LoadImage plus ImageCheck on a 2 MiB file. The measurements take turns, one timed pass
// each a round right after an untimed one that brings the buffers into the cache, so that a
// drift of the machine's speed weighs on all alike; the figures are medians over the rounds.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "bench/BenchTiming.h"
#include "firmware/ChunkCrc.h"
#include "firmware/CrcFolding.h"
#include "firmware/CrcSlicing.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"

namespace {

using velmora::bench::Median;
using velmora::bench::Seconds;
using velmora::bench::SecondsPerRound;

using velmora::firmware::Image;
using velmora::firmware::ImageCapacity;

constexpr int kRounds = 51;
constexpr int kLoadRounds = 50;
constexpr double kCrcGoal = 0.25;  // of the memcpy throughput

// The time of one run of `work` right after another.
template <typename Work>
double WarmSeconds(Work&& work) {
    work();
    return Seconds(work);
}

double MegabytesPerSecond(double seconds) {
    return ImageCapacity / seconds / 1e6;
}

struct Method {
    const char* name;
    std::uint32_t (*update)(std::uint32_t, std::span<const std::uint8_t>);
};

std::vector<Method> Methods() {
    std::vector<Method> methods;
#if defined(__x86_64__)
    if (velmora::firmware::CrcWideFoldingAvailable()) {
        methods.push_back({"folded wide (VPCLMULQDQ)", velmora::firmware::CrcUpdateFoldedWide});
    }
    if (velmora::firmware::CrcFoldingAvailable()) {
        methods.push_back({"folded (PCLMULQDQ)", velmora::firmware::CrcUpdateFolded});
    }
#endif
    methods.push_back({"sliced by 16", velmora::firmware::CrcUpdateSliced});
    methods.push_back({"one lookup a byte", velmora::firmware::CrcUpdateBytewise});
    return methods;
}

}  // namespace

int main() {
    Image image;
    std::uint32_t state = 1;
    for (auto& byte : image.ImageBuffer) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    std::vector<std::uint8_t> target(ImageCapacity);
    const std::vector<Method> methods = Methods();

    volatile std::uint32_t sink = 0;
    const auto runCopy = [&] {
        std::memcpy(target.data(), image.ImageBuffer.data(), ImageCapacity);
        sink = sink + target[state % ImageCapacity];
    };
    const auto runCrc = [&] {
        sink = sink + velmora::firmware::CalculateCRC(image, ImageCapacity - 1);
    };
    const auto runMethod = [&](const Method& method) {
        sink = sink + method.update(velmora::firmware::kCrcInitial, image.ImageBuffer);
    };
    std::vector<double> copySeconds;
    std::vector<double> crcSeconds;
    std::vector<std::vector<double>> methodSeconds(methods.size());
    for (int round = 0; round < kRounds; ++round) {
        copySeconds.push_back(WarmSeconds(runCopy));
        crcSeconds.push_back(WarmSeconds(runCrc));
        for (std::size_t i = 0; i < methods.size(); ++i) {
            methodSeconds[i].push_back(WarmSeconds([&] { runMethod(methods[i]); }));
        }
    }
    const double copy = Median(copySeconds);
    const double crc = Median(crcSeconds);

    std::printf("image size                      %zu bytes\n", ImageCapacity);
    std::printf("memcpy, same buffer             %8.1f MB/s  (anchor; median of %d)\n",
                MegabytesPerSecond(copy), kRounds);
    std::printf("CRC-32/MPEG-2, CalculateCRC     %8.1f MB/s  %.2fx memcpy (goal at least %.2fx)\n",
                MegabytesPerSecond(crc), copy / crc, kCrcGoal);
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const double seconds = Median(methodSeconds[i]);
        std::printf("  method: %-26s%8.1f MB/s  %.2fx memcpy\n", methods[i].name,
                    MegabytesPerSecond(seconds), copy / seconds);
    }

    const auto file = std::filesystem::temp_directory_path() /
                      ("velmora-bench-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.ImageBuffer.data()), ImageCapacity);
    Image loaded;
    const double loadSeconds = SecondsPerRound(kLoadRounds, [&] {
        velmora::firmware::LoadImage(loaded, file.string());
        sink = sink + velmora::firmware::ImageCheck(loaded);
    });
    std::filesystem::remove(file);
    std::printf("LoadImage + ImageCheck          %8.3f ms\n", loadSeconds * 1e3);
    return 0;
}
