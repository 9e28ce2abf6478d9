// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "logo/EncoderRun.h"

namespace velmora::logo {

// One setting of the encoder that makes a still smaller: options added to the mpeg2enc part
// of the run's command line, right before its "-o".
struct FitStep {
    std::string_view encoderOptions;
};

// The settings `logo replace --fit` tries, in this order, when the still encoded as the
// window encodes it is larger than the logo's window; the first whose still fits is kept.
// For a one-frame still the encoder's rate control is already at its floor (-q and a lower
// -b leave the still as it is), so the ladder lowers the detail instead: -N raises the
// quantisation of the high frequencies (0.5 steps up to the encoder's most, 2.0), and the
// last step also keeps the blocks' base colours with 8 bits instead of the encoder's
// default (-D 8). Each step gives a still no larger than the one before it.
inline constexpr std::array<FitStep, 5> kFitLadder{{
    {"-N 0.5"},
    {"-N 1.0"},
    {"-N 1.5"},
    {"-N 2.0"},
    {"-N 2.0 -D 8"},
}};

// The run's command line with `options` put in right before the "-o " that precedes
// `outputPath` at its end. Raises velmora::Error when the line does not end so.
std::string WithEncoderOptions(std::string_view commandLine, std::string_view outputPath,
                               std::string_view options);

// Writes the run's batch file as WriteEncoderBatch does (the same checks of the template
// copy and the paths), with the step's options added; returns the batch file's path.
std::string WriteFitBatch(const scratch::Scratch& scratch, const EncoderRun& run,
                          std::string_view picturePath, std::string_view outputPath,
                          const FitStep& step);

}  // namespace velmora::logo
