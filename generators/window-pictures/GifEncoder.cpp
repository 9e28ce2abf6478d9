// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/window-pictures/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/Error.h"

namespace velmora::resources {
namespace {

constexpr int kMaxDimension = 0xFFFF;  // sizes and delays are 16-bit words in the file
constexpr int kMaxDelay = 0xFFFF;
constexpr std::size_t kMaxColours = 256;
constexpr int kColourResolutionBits = 8;
// The application extension that makes players repeat the animation: its data sub-block is
// the id 1 and a 16-bit loop count, and a count of 0 means forever.
constexpr std::array<GifByteType, 11> kLoopApplication = {'N', 'E', 'T', 'S', 'C', 'A',
                                                          'P', 'E', '2', '.', '0'};
constexpr std::array<GifByteType, 3> kLoopForever = {1, 0, 0};

[[noreturn]] void Fail(const std::string& why) {
    throw Error("Cannot encode the animated picture: " + why);
}

[[noreturn]] void FailGiflib(int code) {
    const char* text = GifErrorString(code);
    Fail("giflib: " + (text ? std::string(text) : "error " + std::to_string(code)));
}

// giflib takes what it is given: it cuts sizes to 16 bits and masks indexes to the colour
// table's width, so everything that would come out wrong is refused here first.
void Validate(const GifAnimation& animation) {
    if (animation.width < 1 || animation.width > kMaxDimension || animation.height < 1 ||
        animation.height > kMaxDimension) {
        Fail("its size must be 1 to 65535 pixels each way");
    }
    if (animation.palette.empty() || animation.palette.size() > kMaxColours) {
        Fail("its palette must hold 1 to 256 colours");
    }
    if (animation.frames.empty()) Fail("it has no frame");
    if (animation.frameDelayCentiseconds < 0 || animation.frameDelayCentiseconds > kMaxDelay) {
        Fail("its frame delay must be 0 to 65535 hundredths of a second");
    }
    const auto pixels = static_cast<std::size_t>(animation.width) * animation.height;
    for (std::size_t f = 0; f < animation.frames.size(); ++f) {
        const auto& frame = animation.frames[f];
        if (frame.size() != pixels) Fail("frame " + std::to_string(f) + " has the wrong size");
        const auto highest = *std::max_element(frame.begin(), frame.end());
        if (highest >= animation.palette.size()) {
            Fail("frame " + std::to_string(f) + " uses a colour outside the palette");
        }
    }
}

// giflib's output callback: appends to the byte vector the file was opened with.
int AppendBytes(GifFileType* file, const GifByteType* bytes, int length) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(file->UserData);
    out.insert(out.end(), bytes, bytes + length);
    return length;
}

// Closing writes the trailer and frees giflib's state; on the error paths the half-written
// bytes are dropped anyway, so only an explicit close reports its result.
struct GifFileCloser {
    void operator()(GifFileType* file) const { EGifCloseFile(file, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifFileCloser>;

struct ColorMapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib only makes colour tables of a power of two entries, 2 at least: the palette is
// padded with black.
std::unique_ptr<ColorMapObject, ColorMapFreer> MakeColorMap(const std::vector<GifColor>& palette) {
    const int size = 1 << GifBitSize(static_cast<int>(palette.size()));
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    std::transform(palette.begin(), palette.end(), colours.begin(), [](const GifColor& c) {
        return GifColorType{c.red, c.green, c.blue};
    });
    std::unique_ptr<ColorMapObject, ColorMapFreer> map(GifMakeMapObject(size, colours.data()));
    if (!map) FailGiflib(E_GIF_ERR_NOT_ENOUGH_MEM);
    return map;
}

void Check(GifFileType* file, int result) {
    if (result == GIF_ERROR) FailGiflib(file->Error);
}

}  // namespace

std::vector<std::uint8_t> EncodeGif(const GifAnimation& animation) {
    Validate(animation);
    std::vector<std::uint8_t> bytes;  // outlives the file, whose close still writes into it
    int openError = 0;
    GifFile file(EGifOpen(&bytes, AppendBytes, &openError));
    if (!file) FailGiflib(openError);
    GifFileType* gif = file.get();

    // Without this giflib stamps "GIF87a", which knows no extension blocks.
    EGifSetGifVersion(gif, true);
    Check(gif, EGifPutScreenDesc(gif, animation.width, animation.height, kColourResolutionBits, 0,
                                 MakeColorMap(animation.palette).get()));

    Check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(gif, EGifPutExtensionBlock(gif, static_cast<int>(kLoopApplication.size()),
                                     kLoopApplication.data()));
    Check(gif,
          EGifPutExtensionBlock(gif, static_cast<int>(kLoopForever.size()), kLoopForever.data()));
    Check(gif, EGifPutExtensionTrailer(gif));

    // Each frame stays until the next covers it; no colour is transparent.
    const GraphicsControlBlock control{DISPOSE_DO_NOT, false, animation.frameDelayCentiseconds,
                                       NO_TRANSPARENT_COLOR};
    std::array<GifByteType, 4> controlBytes{};
    const auto controlLength = EGifGCBToExtension(&control, controlBytes.data());

    // giflib masks the row it is given in place, so rows go through a copy.
    std::vector<GifPixelType> row(static_cast<std::size_t>(animation.width));
    for (const auto& frame : animation.frames) {
        Check(gif, EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlLength),
                                    controlBytes.data()));
        Check(gif, EGifPutImageDesc(gif, 0, 0, animation.width, animation.height, false, nullptr));
        for (int y = 0; y < animation.height; ++y) {
            const auto start = frame.begin() + static_cast<std::ptrdiff_t>(y) * animation.width;
            std::copy(start, start + animation.width, row.begin());
            Check(gif, EGifPutLine(gif, row.data(), animation.width));
        }
    }

    int closeError = 0;
    if (EGifCloseFile(file.release(), &closeError) == GIF_ERROR) FailGiflib(closeError);
    return bytes;
}

}  // namespace velmora::resources
