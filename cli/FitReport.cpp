// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FitReport.h"

#include <cmath>
#include <cstdio>

namespace velmora::cli {
namespace {

// 32572 as "32,572".
std::string WithThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string Decibels(double psnr) {
    if (std::isinf(psnr)) return "no loss";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dB", psnr);
    return text;
}

}  // namespace

std::string FitReport(const logo::FittedLogo& fitted) {
    return "--fit: quantiser " + std::to_string(fitted.quantiser) + ", " +
           WithThousands(fitted.size) + " of " + WithThousands(fitted.limit) + " bytes, " +
           Decibels(fitted.psnr);
}

}  // namespace velmora::cli
