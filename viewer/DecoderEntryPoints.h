#pragma once

#include <array>
#include <string_view>

namespace velmora::viewer {

// Where the decoder facade keeps each entry point of the decoder library, one slot per
// name, in the order the facade declares them.
struct DecoderEntryPoints {
    void* OpenMPEG2File = nullptr;
    void* OpenMPEG2Disk = nullptr;
    void* OpenMPEG2Stream = nullptr;
    void* CloseMPEG2File = nullptr;
    void* GetMPEG2FrameInfo = nullptr;
    void* GetMPEG2FileInfo = nullptr;
    void* GetMPEG2Frame = nullptr;
    void* SkipMPEG2Frames = nullptr;
    void* MPEG2Seek = nullptr;
    void* SetMPEG2PixelFormat = nullptr;
    void* SetRGBScaleFlag = nullptr;
    void* WriteDataToFile = nullptr;
};

struct DecoderEntryPoint {
    std::string_view name;  // exported name
    void* DecoderEntryPoints::*slot;
};

// Every entry point the library must export, in the order they are looked up. A library
// that lacks any one of them is not used, even one the program never calls.
inline constexpr std::array<DecoderEntryPoint, 12> kDecoderEntryPoints{{
    {"OpenMPEG2File", &DecoderEntryPoints::OpenMPEG2File},
    {"OpenMPEG2Disk", &DecoderEntryPoints::OpenMPEG2Disk},
    {"OpenMPEG2Stream", &DecoderEntryPoints::OpenMPEG2Stream},
    {"GetMPEG2FrameInfo", &DecoderEntryPoints::GetMPEG2FrameInfo},
    {"GetMPEG2FileInfo", &DecoderEntryPoints::GetMPEG2FileInfo},
    {"CloseMPEG2File", &DecoderEntryPoints::CloseMPEG2File},
    {"GetMPEG2Frame", &DecoderEntryPoints::GetMPEG2Frame},
    {"MPEG2Seek", &DecoderEntryPoints::MPEG2Seek},
    {"SkipMPEG2Frames", &DecoderEntryPoints::SkipMPEG2Frames},
    {"SetMPEG2PixelFormat", &DecoderEntryPoints::SetMPEG2PixelFormat},
    {"SetRGBScaleFlag", &DecoderEntryPoints::SetRGBScaleFlag},
    {"WriteDataToFile", &DecoderEntryPoints::WriteDataToFile},
}};

}  // namespace velmora::viewer
