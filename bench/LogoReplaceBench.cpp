// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the time of a whole logo replacement (toolchain unpacked, picture stretched,
// encoder run, still judged and inserted, firmware written) beside the bare encoder
// pipeline of mjpegtools on the same 720 x 576 JPEG, as medians of one run each.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "logo/LogoReplace.h"
#include "payloads/EmbeddedResources.h"

namespace {

using velmora::bench::Median;
using velmora::bench::Seconds;

constexpr int kRuns = 15;
constexpr double kReplaceGoal = 1.15;  // of the bare pipeline's time

}  // namespace

int main() {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path work = pattern;
    const auto scratch =
        velmora::scratch::Scratch::Folder((work / "scratch").string(), "the benchmark's");
    const std::string picture = VELMORA_BENCH_PICTURE;
    const std::string firmware = (work / "delta.bin").string();
    std::filesystem::copy_file(VELMORA_BENCH_FIRMWARE, firmware);

    const std::string bare = "jpeg2yuv -Ip -L0 -n1 -v0 -f25 -j " + picture +
                             " | mpeg2enc -f3 -n p -b 1000 -a 1 -v 0 -o " +
                             (work / "bare.mpg").string() + " 2>/dev/null";
    const auto runBare = [&] {
        if (std::system(bare.c_str()) != 0) std::fprintf(stderr, "bare pipeline failed\n");
    };
    const auto runReplace = [&] {
        velmora::logo::ReplaceLogo(scratch, velmora::payloads::EmbeddedResources(), firmware,
                                   velmora::viewer::Logo::Boot, picture, firmware);
    };
    // One warm-up of each, then the two alternate, so that a drift of the machine's speed
    // weighs on both alike.
    runBare();
    runReplace();
    std::vector<double> bareSeconds;
    std::vector<double> replaceSeconds;
    for (int i = 0; i < kRuns; ++i) {
        bareSeconds.push_back(Seconds(runBare));
        replaceSeconds.push_back(Seconds(runReplace));
    }
    const double pipeline = Median(bareSeconds);
    const double replace = Median(replaceSeconds);
    std::printf("jpeg2yuv | mpeg2enc, bare       %8.1f ms  (anchor; median of %d)\n",
                pipeline * 1e3, kRuns);
    std::printf(
        "logo replace, whole             %8.1f ms  %.2fx the bare pipeline (goal at most "
        "%.2fx; median of %d)\n",
        replace * 1e3, replace / pipeline, kReplaceGoal, kRuns);
    std::filesystem::remove_all(work);
    return 0;
}
