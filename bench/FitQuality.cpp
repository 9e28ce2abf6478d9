// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/FitQuality.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "bench/FfmpegReference.h"
#include "bench/StillSsim.h"
#include "decoder/LogoTargets.h"
#include "logo/LogoReplace.h"
#include "logo/StillFit.h"
#include "logo/StillPlanes.h"
#include "logo/YuvFrame.h"
#include "logo/YuvStretch.h"

namespace velmora::bench {
namespace {

namespace logo = velmora::logo;

// The bench's pictures, as the build draws them: the three sample logos, a photograph's
// detail, a drawing of flat colours, a caption on a gradient and a fine texture (the last
// three of other sizes than the frame's, so that the stretch has work to do).
constexpr std::array<std::string_view, 7> kPictures{
    "bootlogo", "radiologo", "radioback", "landscape", "drawing", "caption", "texture"};

// A window enters the run only through its sizeLimit, the byte budget handed to both encoders; the
// frame they encode is the same for both windows.
constexpr std::array kWindows{velmora::decoder::Logo::Boot,
                              velmora::decoder::Logo::RadioBackground};

// Goals for --fit's PSNR minus ffmpeg's, so a value below zero is how far --fit may trail. They
// are only printed beside the results; missing one stops nothing.
constexpr double kMeanGapGoalDb = -0.1;
constexpr double kWorstGapGoalDb = -0.75;

struct Measured {
    double psnr;
    double ssim;
};

Measured Measure(const logo::YuvFrame& frame, const std::vector<std::uint8_t>& still) {
    const logo::YuvFrame shown = logo::DecodeStillPlanes(still);
    return {logo::PsnrOf(frame, logo::SquaredError(frame, shown)), Ssim(frame, shown)};
}

std::string SettingsOf(const logo::FittedEncoding& fitted) {
    return logo::MatrixName(fitted.shape, fitted.matrixScale) + ", DC " +
           std::to_string(fitted.settings.dcPrecision) + ", intra VLC " +
           (fitted.settings.intraVlc ? "1" : "0") + ", quantiser " +
           std::to_string(fitted.settings.quantiser);
}

}  // namespace

void PrintFitQuality(const std::string& stillsDir, const std::filesystem::path& work) {
    const bool ffmpeg = FfmpegInstalled();
    std::printf(
        "\n--fit against the best ffmpeg command of the grid (matrix default/mild/flat x DC "
        "8/9/10 x intra VLC 0/1, each filled), on the same Lanczos-stretched frame; PSNR and "
        "SSIM of each still as libmpeg2 decodes it:\n");
    if (!ffmpeg) {
        std::printf("  (the ffmpeg program is not installed: the ffmpeg columns are skipped)\n");
    }
    std::printf("  %-10s %-9s %-24s %-24s %8s   %s\n", "picture", "window",
                "--fit dB / SSIM / bytes", "ffmpeg dB / SSIM / bytes", "gap dB",
                "settings: --fit | ffmpeg");
    double gapSum = 0;
    // Starts far above any real gap, so the first comparison replaces it.
    double worstGap = 1e9;
    int compared = 0;
    double fitMilliseconds = 0;
    int fits = 0;
    for (const std::string_view name : kPictures) {
        const std::string picture = stillsDir + "/" + std::string(name) + ".jpg";
        // Stretched once per picture, ahead of the timer: --fit and ffmpeg get the very same frame
        // in both windows, so a gap comes from the encoding and not from the scaling.
        const logo::YuvFrame frame = logo::StretchToYuvFrame(picture, logo::kEncoderFrame);
        for (const velmora::decoder::Logo window : kWindows) {
            const std::uint32_t limit = velmora::decoder::LogoTargetOf(window).sizeLimit;
            // The timed span holds FitStill alone; decoding, scoring and the ffmpeg runs stay
            // outside it. The steady clock keeps a change of the system time out of the sum.
            const auto start = std::chrono::steady_clock::now();
            const logo::FittedEncoding fitted = logo::FitStill(frame, limit);
            fitMilliseconds +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            // Counts picture and window pairs, 7 x 2 = 14 in a full run.
            ++fits;
            const Measured ours = Measure(frame, fitted.still.stream);
            char oursText[64];
            std::snprintf(oursText, sizeof oursText, "%6.2f %.4f %6zu", ours.psnr, ours.ssim,
                          fitted.still.stream.size());
            std::string theirsText = "skipped";
            std::string gapText = "";
            std::string theirSettings;
            if (ffmpeg) {
                // No value means no still to compare with: the row then says so, has no gap, and
                // stays out of the mean and the worst.
                const std::optional<ReferenceStill> best = BestFfmpegStill(frame, limit, work);
                if (best) {
                    const Measured theirs = Measure(frame, best->stream);
                    char text[64];
                    std::snprintf(text, sizeof text, "%6.2f %.4f %6zu", theirs.psnr, theirs.ssim,
                                  best->stream.size());
                    // Copied out here because the gap is formatted into the same buffer next.
                    theirsText = text;
                    // Positive where --fit is closer to the frame: 38.20 dB against 38.50 dB gives
                    // -0.30, which meets the goal for the worst gap but would miss the one for the
                    // mean.
                    const double gap = ours.psnr - theirs.psnr;
                    std::snprintf(text, sizeof text, "%+.2f", gap);
                    gapText = text;
                    theirSettings = " | " + best->settings;
                    gapSum += gap;
                    worstGap = std::min(worstGap, gap);
                    ++compared;
                } else {
                    theirsText = "none fits";
                }
            }
            // A string_view need not end in a zero byte, which %s requires, hence the copy into a
            // string; it lives until the call returns.
            std::printf("  %-10s %-9u %-24s %-24s %8s   %s%s\n", std::string(name).c_str(), limit,
                        oursText, theirsText.c_str(), gapText.c_str(), SettingsOf(fitted).c_str(),
                        theirSettings.c_str());
        }
    }
    std::printf("  --fit's search, in-process: %.1f ms a picture on average\n",
                fitMilliseconds / fits);
    // Without ffmpeg, or where it never gave a still, there is nothing to divide by and worstGap
    // still has its starting value.
    if (compared > 0) {
        std::printf("  gap, mean over %d:  %+.2f dB (goal at least %+.2f dB)\n", compared,
                    gapSum / compared, kMeanGapGoalDb);
        std::printf("  gap, worst:         %+.2f dB (goal at least %+.2f dB)\n", worstGap,
                    kWorstGapGoalDb);
    }
}

}  // namespace velmora::bench
