// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/LogoDecode.h"

#include <algorithm>

#include "common/Error.h"
#include "decoder/LogoStream.h"

namespace velmora::decoder {

// Cuts a logo out of a firmware image and decodes such bytes into a picture. LogoOfFile loads the
// image and passes it to CutLogo with the logo's row of the target table; DecodeLogo takes the cut
// bytes separately, with a decoder the caller supplies. The length check comes before the copy, so
// the iterators stay inside the buffer.
std::vector<std::uint8_t> CutLogo(const firmware::Image& image, const LogoTarget& target) {
    // Widened to 64 bits so the sum cannot wrap; the radio background needs 721,024 + 58,000 =
    // 779,024 bytes.
    const std::uint64_t end = std::uint64_t{target.payloadPosition} + target.bytesTaken;
    if (image.ImageLength < end) {
        throw Error("Cannot read " + image.CurrentFirmwareFile + ": " +
                    std::to_string(target.bytesTaken) + " bytes needed from offset " +
                    std::to_string(target.payloadPosition) + ", only " +
                    std::to_string(image.ImageLength > target.payloadPosition
                                       ? image.ImageLength - target.payloadPosition
                                       : 0) +
                    " there");
    }
    if (CarriesLogoMarker(image.ImageBuffer, target.markerAt())) {
        throw DecodeError("Error decoding video mpeg2");
    }
    const auto first = image.ImageBuffer.begin() + target.payloadPosition;
    return {first, first + target.bytesTaken};
}

DecodedFrame DecodeLogo(Mpeg2Decoder& decoder, std::vector<std::uint8_t> logoBytes) {
    const bool stillEnds =
        std::search(logoBytes.begin(), logoBytes.end(), std::begin(kSequenceEndCode),
                    std::end(kSequenceEndCode)) != logoBytes.end();
    const LogoStream stream(std::move(logoBytes));
    // The format only matters to the frame fetched: set before the opening, no seek back to
    // the start has to set the decoder up again.
    decoder.SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
    decoder.OpenStream(ReadLogoStream, true, stream.Size(), stream.UserValue());
    const std::uint8_t* frame = decoder.GetFrame();
    if (frame == nullptr) throw DecodeError("Error decoding video");
    DecodedFrame decoded{decoder.Width(), decoder.Height(), {}, std::nullopt};
    decoded.pixels.assign(frame, frame + std::size_t(decoded.width) * decoded.height * 3);
    // The decoder shows a still cut short as far as it decodes, black below: a still of the
    // logo's chunk that runs past the bytes the view cuts looks whole but for its lower part.
    if (const std::int32_t lines = decoder.FrameLines(); !stillEnds && lines < decoded.height) {
        decoded.cutNote =
            "The logo's still does not end within the " + std::to_string(stream.Size()) +
            " bytes the logo view reads: its picture is cut to " + std::to_string(lines) +
            " of its " + std::to_string(decoded.height) + " lines, the rest black";
    }
    return decoded;
}

std::vector<std::uint8_t> LogoOfFile(const std::string& firmwareFile, Logo logo) {
    const firmware::Image image = firmware::ImageOfFile(firmwareFile);
    return CutLogo(image, LogoTargetOf(logo));
}

}  // namespace velmora::decoder
