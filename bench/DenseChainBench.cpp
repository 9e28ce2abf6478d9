// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what velmora-cli takes, as a whole process, on the most hostile chains a damaged
// file can hold: `fixcrc --dry-run` of a 2 MiB image with a chunk every 128 bytes, each
// covering the rest of the file and none with its right CRC, and `diff` of two 2 MiB images
// with a chunk every 16 bytes, each covering the rest of the file, one byte in 4,096
// different. Both once took minutes (a repair round per chunk, a payload comparison per
// chunk); the goal is a second each. Medians of 5 runs after a warm-up. The program measured
// is the build's velmora-cli, or the one named as the first argument.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"
#include "bench/BenchTiming.h"
#include "bench/DenseChain.h"

namespace {

using velmora::bench::DenseChain;
using velmora::bench::kDenseFileSize;
using velmora::bench::Median;
using velmora::bench::Run;
using velmora::bench::Seconds;
using velmora::bench::Written;

constexpr int kRuns = 5;
constexpr double kGoalSeconds = 1;

double MedianSeconds(const std::vector<std::string>& args, std::initializer_list<int> expected) {
    Run(args, expected);
    std::vector<double> seconds;
    for (int i = 0; i < kRuns; ++i) seconds.push_back(Seconds([&] { Run(args, expected); }));
    return Median(seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : VELMORA_BENCH_CLI;
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path work = pattern;
    ::setenv("VELMORA_SCRATCH_DIR", (work / "scratch").c_str(), 1);

    const std::string every128 = Written(work / "every128.bin", DenseChain(128));
    std::vector<std::uint8_t> a = DenseChain(16);
    const std::string every16 = Written(work / "every16-a.bin", a);
    for (std::uint32_t at = 2048; at < kDenseFileSize; at += 4096) a[at] ^= 0x5A;
    const std::string every16Changed = Written(work / "every16-b.bin", a);

    const double fixcrc = MedianSeconds({program, "fixcrc", every128, "--dry-run"}, {0});
    const double diff = MedianSeconds({program, "diff", every16, every16Changed}, {1});
    std::filesystem::remove_all(work);

    std::printf(
        "fixcrc --dry-run, a chunk every 128 bytes %8.1f ms  (goal at most %.0f ms; 16,384 "
        "chunks to repair; median of %d)\n",
        fixcrc * 1e3, kGoalSeconds * 1e3, kRuns);
    std::printf(
        "diff, a chunk every 16 bytes              %8.1f ms  (goal at most %.0f ms; 131,072 "
        "chunks; median of %d)\n",
        diff * 1e3, kGoalSeconds * 1e3, kRuns);
    return 0;
}
