// Prints the time of a whole logo replacement (toolchain unpacked, picture stretched,
// encoder run, still judged and inserted, firmware written) beside the bare encoder
// pipeline of mjpegtools on the same 720 x 576 JPEG, as medians of one run each.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "carried/EmbeddedResources.h"
#include "logo/LogoReplace.h"

namespace {

constexpr int kRuns = 15;

template <typename Work>
double Seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> seconds) {
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

}  // namespace

int main() {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path work = pattern;
    const std::string scratch = (work / "scratch").string();
    ::setenv("VELMORA_SCRATCH_DIR", scratch.c_str(), 1);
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
        velmora::logo::ReplaceLogo(velmora::carried::EmbeddedResources(), firmware,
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
    std::printf("logo replace, whole:            %8.1f ms (median of %d)\n", replace * 1e3, kRuns);
    std::printf("jpeg2yuv | mpeg2enc, bare:      %8.1f ms (median of %d)\n", pipeline * 1e3, kRuns);
    std::printf("logo replace / bare pipeline:   %8.2f (goal at most 1.15)\n", replace / pipeline);
    std::filesystem::remove_all(work);
    return 0;
}
