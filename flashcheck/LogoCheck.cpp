// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashcheck/LogoCheck.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoTargets.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ImageLayout.h"
#include "flashcheck/ImageChecks.h"

namespace velmora::flashcheck {
namespace {

using decoder::LogoTarget;

std::string LogoName(const LogoTarget& target) {
    return std::string(target.chunkName) + " at " + firmware::OffsetHex(target.chunkOffset);
}

// What is wrong with the logo, or nothing when it is one whole picture.
std::optional<std::string> LogoFault(const firmware::Image& image, const firmware::Image& original,
                                     const LogoTarget& target, decoder::Mpeg2Decoder& decoder) {
    // This block settles a marked logo either way, before anything is cut or decoded, so the steps
    // below only ever see logos without the mark.
    if (decoder::CarriesLogoMarker(image.ImageBuffer, target.markerAt())) {
        if (decoder::CarriesLogoMarker(original.ImageBuffer, target.markerAt())) {
            return std::nullopt;
        }
        return "it carries the mark \"TMPG\", which the receiver does not show";
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = decoder::CutLogo(image, target);
    } catch (const Error&) {
        return "the file ends before the " + std::to_string(target.bytesTaken) +
               " bytes the logo is read from";
    }
    // Searched now because `bytes` is moved into DecodeLogo below. The result is reported only
    // later, so a logo that fails to decode or lacks lines gets that more telling reason first.
    const bool ends = std::ranges::search(bytes, decoder::kSequenceEndCode).begin() != bytes.end();
    decoder::DecodedFrame frame;
    try {
        frame = decoder::DecodeLogo(decoder, std::move(bytes));
    } catch (const decoder::DecodeError& e) {
        return std::string("it does not decode (") + e.what() + ")";
    }
    if (frame.cutNote) return *frame.cutNote;
    // Asked while the decoder has delivered just the first picture; the GetFrame at the end moves
    // it on.
    if (const std::int32_t lines = decoder.FrameLines(); lines < frame.height) {
        return "only " + std::to_string(lines) + " of its " + std::to_string(frame.height) +
               " lines decode";
    }
    if (!ends) {
        return "its still does not end within the " + std::to_string(target.bytesTaken) +
               " bytes the logo view reads";
    }
    // Relies on DecodeLogo having taken one frame from this same decoder: whatever the next call
    // delivers is a second picture.
    if (decoder.GetFrame() != nullptr) return "it holds more than one picture";
    return std::nullopt;
}

}  // namespace

// Goes through all the logo targets without stopping at the first fault, so one run names every
// broken logo. A single fault fails the check, and the whole logos are then left out of the
// reason.
FlashCheck LogoCheck(const firmware::Image& image, const firmware::Image& original,
                     decoder::Mpeg2Decoder& decoder) {
    std::string whole;
    std::string faults;
    for (const LogoTarget& target : decoder::kLogoTargets) {
        // A logo counts even if only the original uses its layout, so an image that loses the
        // layout's mark doesn't escape the check.
        if (!UsedByEither(image, original, target.layout)) continue;
        const std::string name = LogoName(target);
        if (const auto fault = LogoFault(image, original, target, decoder)) {
            faults += (faults.empty() ? "" : "; ") + name + ": " + *fault;
        } else {
            whole += (whole.empty() ? "" : ", ") + name;
        }
    }
    if (!faults.empty()) {
        return {std::string(kLogoCheck), false,
                faults +
                    ": the receiver would show it broken; put in a picture again (logo "
                    "replace) or take the logo from the original"};
    }
    // With no faults either, this means every target was skipped. Firmware without such logos has
    // nothing to break here, so it passes.
    if (whole.empty()) {
        return {std::string(kLogoCheck), true,
                "neither the image nor the original uses a GUI layout with logos"};
    }
    return {std::string(kLogoCheck), true, whole + ": each one whole picture"};
}

}  // namespace velmora::flashcheck
