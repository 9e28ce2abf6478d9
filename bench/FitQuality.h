// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace velmora::bench {

// Prints, for each of the bench's pictures in `stillsDir` and both logo windows' sizes,
// --fit's PSNR and SSIM beside those of the best ffmpeg command of the grid on the same
// stretched frame, the gap and the settings each chose; then the mean and the worst gap
// beside their goals. Without the ffmpeg program the ffmpeg columns are skipped, said in a
// line. `work` is a private temporary folder.
void PrintFitQuality(const std::string& stillsDir, const std::filesystem::path& work);

}  // namespace velmora::bench
