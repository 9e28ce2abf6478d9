// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for one photograph-like 720 x 576 picture (the landscape the build draws), side
// by side:
// - the time of a whole logo replacement as the window does it (toolchain unpacked, picture
//   stretched, encoder run, still judged and inserted, firmware written) and of one with
//   --fit (the picture stretched straight into a frame, the best still that fits found and
//   encoded in-process), beside the bare encoder pipeline of mjpegtools on the same
//   stretched picture: medians of 15 runs, the three alternating so that a drift of the
//   machine's speed weighs on all alike; and the time of the velmora-cli process that runs
//   --fit, libavcodec's loading included;
// - how close the toolchain's still and the --fit still come to the picture;
// - for each of the bench's pictures and both windows, --fit beside the best ffmpeg command
//   (FitQuality.h).
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/FitQuality.h"
#include "common/FileIo.h"
#include "decoder/LogoTargets.h"
#include "logo/LogoReplace.h"
#include "logo/StillFit.h"
#include "logo/StillPlanes.h"
#include "logo/StretchPicture.h"
#include "logo/YuvFrame.h"
#include "logo/YuvStretch.h"
#include "payloads/EmbeddedResources.h"

namespace {

using velmora::bench::Median;
using velmora::bench::Seconds;
namespace logo = velmora::logo;

constexpr int kRuns = 15;
constexpr double kReplaceGoal = 1.15;  // of the bare pipeline's time
constexpr double kFitGoal = 0.5;       // likewise
constexpr double kFitGainGoalDb = 3.0;

// The PSNR of a still against the frame, as libmpeg2 decodes it.
double DecodedPsnr(const logo::YuvFrame& frame, const std::vector<std::uint8_t>& still) {
    return logo::PsnrOf(frame, logo::SquaredError(frame, logo::DecodeStillPlanes(still)));
}

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "bench: %s failed\n", command.c_str());
        std::exit(1);
    }
}

}  // namespace

int main() {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path work = pattern;
    ::setenv("VELMORA_SCRATCH_DIR", (work / "cli-scratch").c_str(), 1);
    // What the runs keep of the outputs they write over stays in the benchmark's folder.
    ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
    const auto scratch =
        velmora::scratch::Scratch::Folder((work / "scratch").string(), "the benchmark's");
    const std::string firmware = (work / "delta.bin").string();
    std::filesystem::copy_file(VELMORA_BENCH_FIRMWARE, firmware);
    const logo::FrameSize frameSize = logo::kEncoderFrame;
    const std::vector<std::uint8_t> stretchedJpeg =
        logo::StretchPicture(VELMORA_BENCH_PICTURE, frameSize);
    const std::string stretched = (work / "stretched.jpg").string();
    velmora::WriteFileBytes(stretched, stretchedJpeg);
    const std::string bareStill = (work / "bare.mpg").string();

    const std::string bare = "jpeg2yuv -Ip -L0 -n1 -v0 -f25 -j " + stretched +
                             " | mpeg2enc -f3 -n p -b 1000 -a 1 -v 0 -o " + bareStill +
                             " 2>/dev/null";
    const std::string cliFit = std::string(VELMORA_BENCH_CLI) + " logo replace " + firmware +
                               " boot " + stretched + " -o " + (work / "cli.bin").string() +
                               " --fit >/dev/null 2>&1";
    const auto runBare = [&] { Run(bare); };
    const auto runReplace = [&] {
        logo::ReplaceLogo(scratch, velmora::payloads::EmbeddedResources(), firmware,
                          velmora::decoder::Logo::Boot, stretched, firmware);
    };
    const auto runFit = [&] {
        logo::ReplaceLogoFitted(scratch, velmora::payloads::EmbeddedResources(), firmware,
                                velmora::decoder::Logo::Boot, stretched, firmware);
    };
    const auto runCliFit = [&] { Run(cliFit); };
    // One warm-up of each, then the kinds alternate.
    runBare();
    runReplace();
    runFit();
    runCliFit();
    std::vector<double> bareSeconds, replaceSeconds, fitSeconds, cliFitSeconds;
    for (int i = 0; i < kRuns; ++i) {
        bareSeconds.push_back(Seconds(runBare));
        replaceSeconds.push_back(Seconds(runReplace));
        fitSeconds.push_back(Seconds(runFit));
        cliFitSeconds.push_back(Seconds(runCliFit));
    }
    const double pipeline = Median(bareSeconds);
    const double replace = Median(replaceSeconds);
    const double fit = Median(fitSeconds);
    const double cliFitTime = Median(cliFitSeconds);
    std::printf("jpeg2yuv | mpeg2enc, bare       %8.1f ms  (anchor; the landscape; median of %d)\n",
                pipeline * 1e3, kRuns);
    std::printf(
        "logo replace, whole             %8.1f ms  %.2fx the bare pipeline (goal at most "
        "%.2fx)\n",
        replace * 1e3, replace / pipeline, kReplaceGoal);
    std::printf(
        "logo replace --fit, whole       %8.1f ms  %.2fx the bare pipeline (goal at most "
        "%.2fx)\n",
        fit * 1e3, fit / pipeline, kFitGoal);
    std::printf(
        "velmora-cli logo replace --fit  %8.1f ms  %.2fx (the process, libavcodec's "
        "loading included)\n",
        cliFitTime * 1e3, cliFitTime / pipeline);

    // Quality, for the boot logo's window: both stills against the picture stretched
    // straight into the frame.
    const std::uint32_t limit =
        velmora::decoder::LogoTargetOf(velmora::decoder::Logo::Boot).sizeLimit;
    const logo::YuvFrame frame = logo::StretchToYuvFrame(VELMORA_BENCH_PICTURE, frameSize);
    const std::vector<std::uint8_t> toolchain = velmora::ReadFileBytes(bareStill);
    const double toolchainPsnr = DecodedPsnr(frame, toolchain);
    const logo::FittedEncoding picked = logo::FitStill(frame, limit);
    const double pickedPsnr = DecodedPsnr(frame, picked.still.stream);
    std::printf(
        "\nThe landscape in the boot logo's window of %u bytes (PSNR against the picture "
        "stretched into the frame, as libmpeg2 decodes each still):\n",
        limit);
    std::printf("  template still (jpeg2yuv | mpeg2enc)  %7zu bytes  %6.2f dB\n", toolchain.size(),
                toolchainPsnr);
    std::printf(
        "  --fit still                           %7zu bytes  %6.2f dB  %+.2f dB over "
        "the template still (goal at least +%.1f dB)\n",
        picked.still.stream.size(), pickedPsnr, pickedPsnr - toolchainPsnr, kFitGainGoalDb);
    velmora::bench::PrintFitQuality(VELMORA_BENCH_STILLS, work);
    std::filesystem::remove_all(work);
    return 0;
}
