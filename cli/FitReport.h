// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "logo/LogoReplace.h"

namespace velmora::cli {

// What `logo replace --fit` tells on stderr of the still it inserted, e.g.
// "--fit: quantiser 2, 18,289 of 32,572 bytes, 41.4 dB"; a still that decodes to the very
// picture reads "no loss" for its dB.
std::string FitReport(const logo::FittedLogo& fitted);

}  // namespace velmora::cli
