// Prints the figures of the firmware core for one 2 MiB image: CRC throughput beside the
// memcpy throughput of the same buffer in the same run, and the time of LoadImage plus
// ImageCheck on a 2 MiB file.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/BenchTiming.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"

namespace {

using velmora::bench::SecondsPerRound;

using velmora::firmware::Image;
using velmora::firmware::ImageCapacity;

constexpr int kRounds = 50;

double MegabytesPerSecond(double seconds) {
    return ImageCapacity / seconds / 1e6;
}

}  // namespace

int main() {
    Image image;
    std::uint32_t state = 1;
    for (auto& byte : image.ImageBuffer) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    std::vector<std::uint8_t> copy(ImageCapacity);

    volatile std::uint32_t sink = 0;
    const double crcSeconds = SecondsPerRound(
        kRounds, [&] { sink = sink + velmora::firmware::CalculateCRC(image, ImageCapacity - 1); });
    const double copySeconds = SecondsPerRound(kRounds, [&] {
        std::memcpy(copy.data(), image.ImageBuffer.data(), ImageCapacity);
        sink = sink + copy[state % ImageCapacity];
    });

    const auto file = std::filesystem::temp_directory_path() /
                      ("velmora-bench-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.ImageBuffer.data()), ImageCapacity);
    Image loaded;
    const double loadSeconds = SecondsPerRound(kRounds, [&] {
        velmora::firmware::LoadImage(loaded, file.string());
        sink = sink + velmora::firmware::ImageCheck(loaded);
    });
    std::filesystem::remove(file);

    std::printf("image size                 %zu bytes\n", ImageCapacity);
    std::printf("CRC-32/MPEG-2              %8.1f MB/s\n", MegabytesPerSecond(crcSeconds));
    std::printf("memcpy, same buffer        %8.1f MB/s\n", MegabytesPerSecond(copySeconds));
    std::printf("CRC / memcpy throughput    %8.4f\n", copySeconds / crcSeconds);
    std::printf("LoadImage + ImageCheck     %8.3f ms\n", loadSeconds * 1e3);
    return 0;
}
