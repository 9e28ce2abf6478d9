// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoder/Mpeg2Decoder.h"

#include <dlfcn.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/DirectoryPath.h"
#include "scratch/ScratchDirCheck.h"

namespace velmora::decoder {
namespace {

// Loads the decoder library, resolves its entry points into a table and drives it through them:
// open a stream, set the pixel format, seek, fetch frames. A stream must pass both the library's
// own open and the checks in ReadStreamInfo before streamAccepted_ lets GetFrame and FrameLines
// call the library. The current time is taken from the library on open and on seek, and counted on
// here by one frame duration for each fetch in between.
constexpr double kTimeStampTicksPerSecond = 90'000.0;

std::string LibraryPath(const std::string& libraryDir) {
    if (libraryDir.empty()) {
        throw Error("The decoder library " + std::string(Mpeg2Decoder::kLibraryFileName) +
                    " is loaded from the scratch directory only, and no directory was given");
    }
    return WithOneTrailingSlash(libraryDir) + std::string(Mpeg2Decoder::kLibraryFileName);
}

// One frame in 90 kHz ticks, rounded to the nearest tick (halves to even, the default
// rounding mode); none for a frame rate that is zero, negative, not a number or so small
// that a frame would outlast the 32-bit time stamp.
std::optional<std::int32_t> FrameDurationOf(double frameRate) {
    if (!std::isfinite(frameRate) || frameRate <= 0) return std::nullopt;
    // 25 frames per second give 90000 / 25 = 3600 ticks.
    const double ticks = std::nearbyint(kTimeStampTicksPerSecond / frameRate);
    // Checked before the cast, since converting a double outside the 32-bit range is undefined. A
    // rate so tiny that the quotient overflows to infinity is turned away here too.
    if (!(ticks <= std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(ticks);
}

std::string SizeText(std::int32_t width, std::int32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The library's words for a stream it cannot open, and why where its sequence header
// tells.
std::string UnopenedText(const SequenceHeaderInfo& header) {
    std::string text = "Unable to open video stream";
    constexpr std::int32_t kLargest = MPEG2LIB_LARGEST_PICTURE_SIDE;
    // Only an oversized side adds a reason: a 2049 x 576 header gets the longer text, one with
    // zero width the plain one.
    if (header.Width > kLargest || header.Height > kLargest) {
        text += ": the picture is " + SizeText(header.Width, header.Height) + ", larger than the " +
                SizeText(kLargest, kLargest) + " the decoder takes";
    }
    return text;
}

}  // namespace

// unique_ptr calls this for a non-null handle only, so a failed dlopen closes nothing.
void Mpeg2Decoder::UnloadLibrary::operator()(void* handle) const {
    ::dlclose(handle);
}

Mpeg2Decoder::Mpeg2Decoder(const std::string& libraryDir) {
    const std::string path = LibraryPath(libraryDir);
    if (!libraryDir.empty())
        scratch::RequireProgramsCanRun(libraryDir, "Cannot load the decoder library");
    // RTLD_NOW resolves the library's own undefined functions here, so a missing one fails the
    // constructor instead of a later call. RTLD_LOCAL keeps its symbols out of the lookups of
    // libraries loaded afterwards.
    libraryHandle_.reset(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (libraryHandle_ == nullptr) {
        throw Error("Cannot load the decoder library: " + std::string(::dlerror()));
    }
    for (const DecoderEntryPoint& entry : kDecoderEntryPoints) {
        ::dlerror();
        // The error text was emptied just before, so one found after a null address belongs to
        // this lookup. A symbol that exists but is null leaves no text.
        void* address = ::dlsym(libraryHandle_.get(), std::string(entry.name).c_str());
        if (address == nullptr) {
            const char* reason = ::dlerror();
            // The half-built facade unloads the library as it is destroyed.
            throw Error("The decoder library " + path + " lacks the entry point " +
                        std::string(entry.name) + ": " +
                        (reason != nullptr ? reason : "it is null"));
        }
        // The slot is a pointer to member: the table row itself says which field takes the
        // address. Entry casts it back to the function's type for the call.
        entryPoints_.*entry.slot = address;
    }
}

Mpeg2Decoder::~Mpeg2Decoder() = default;

void Mpeg2Decoder::OpenStream(Mpeg2ReadCallback read, bool buffered, std::int64_t size,
                              std::uint32_t user) {
    // Both are cleared before the library is asked, so a refusal here and a throw from
    // ReadStreamInfo alike leave no stream size and no frame to fetch.
    streamSize_ = 0;
    streamAccepted_ = false;
    const auto open = Entry<decltype(&::OpenMPEG2Stream)>(&DecoderEntryPoints::OpenMPEG2Stream);
    if (open(read, buffered ? -1 : 0, size, user) == 0) {
        throw DecodeError(UnopenedText(ReadSequenceHeader()));
    }
    ReadStreamInfo();
    streamAccepted_ = true;
}

void Mpeg2Decoder::SetPixelFormat(std::uint8_t format) {
    const auto setFormat =
        Entry<decltype(&::SetMPEG2PixelFormat)>(&DecoderEntryPoints::SetMPEG2PixelFormat);
    setFormat(format);
    pixelFormat_ = format;
}

// The time is read back from the library, not derived from the position, which drops whatever
// GetFrame had counted up.
void Mpeg2Decoder::Seek(std::int64_t position) {
    const auto seek = Entry<decltype(&::MPEG2Seek)>(&DecoderEntryPoints::MPEG2Seek);
    seek(position);
    currentTime_ = ReadFileInfo().CurrentTime;
}

std::int32_t Mpeg2Decoder::FrameLines() const {
    return streamAccepted_
               ? Entry<decltype(&::GetMPEG2FrameLines)>(&DecoderEntryPoints::GetMPEG2FrameLines)()
               : 0;
}

const std::uint8_t* Mpeg2Decoder::GetFrame() {
    const auto nextFrame = Entry<decltype(&::GetMPEG2Frame)>(&DecoderEntryPoints::GetMPEG2Frame);
    const std::uint8_t* frame = streamAccepted_ ? nextFrame() : nullptr;
    // The time stamp wraps around like the library's own instead of overflowing.
    currentTime_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(currentTime_) +
                                             static_cast<std::uint32_t>(frameDuration_));
    return frame;
}

// The picture fields are overwritten before they are checked, so a stream that fails here leaves
// its own width, height and rate behind. Frame duration, stream size and current time change only
// once both checks have passed.
void Mpeg2Decoder::ReadStreamInfo() {
    frameInfo_ = Filled<VideoFrameInfo>(&DecoderEntryPoints::GetMPEG2FrameInfo);
    if (frameInfo_.Width <= 0 || frameInfo_.Height <= 0) throw DecodeError("Error decoding video");
    const std::optional<std::int32_t> duration = FrameDurationOf(frameInfo_.FrameRate);
    if (!duration) {
        throw DecodeError("Error decoding video: frame rate code " +
                          std::to_string(ReadSequenceHeader().FrameRateCode) +
                          " is not a valid MPEG-2 frame rate");
    }
    frameDuration_ = *duration;
    const VideoInfo file = ReadFileInfo();
    streamSize_ = file.StreamSize;
    currentTime_ = file.CurrentTime;
}

SequenceHeaderInfo Mpeg2Decoder::ReadSequenceHeader() const {
    return Filled<SequenceHeaderInfo>(&DecoderEntryPoints::GetMPEG2SequenceHeader);
}

VideoInfo Mpeg2Decoder::ReadFileInfo() const {
    return Filled<VideoInfo>(&DecoderEntryPoints::GetMPEG2FileInfo);
}

}  // namespace velmora::decoder
