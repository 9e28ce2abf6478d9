// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FitReport.h"

#include <cmath>
#include <cstdio>

namespace velmora::cli {
namespace {

// 32572 as "32,572".
std::string WithThousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma precedes a digit when the digits left, itself included, are a multiple of three:
        // in 32572 that is index 2, with three left. The test for index 0 keeps 572 from becoming
        // ",572".
        if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string Decibels(double psnr) {
    // Identical pictures have no error, which makes the PSNR infinite; printf would show that as
    // "inf dB".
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
