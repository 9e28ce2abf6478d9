// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace velmora::logo {

// The functions of FFmpeg's libavcodec and libavutil the still encoder calls.
#define VELMORA_AVCODEC_FUNCTIONS(X) \
    X(avcodec_find_encoder_by_name)  \
    X(avcodec_alloc_context3)        \
    X(avcodec_open2)                 \
    X(avcodec_free_context)          \
    X(avcodec_send_frame)            \
    X(avcodec_receive_packet)        \
    X(av_packet_alloc)               \
    X(av_packet_free)                \
    X(av_packet_unref)               \
    X(av_packet_get_side_data)
#define VELMORA_AVUTIL_FUNCTIONS(X) \
    X(av_frame_alloc)               \
    X(av_frame_free)                \
    X(av_frame_get_buffer)          \
    X(av_mallocz)                   \
    X(av_opt_set)                   \
    X(av_log_set_level)             \
    X(av_strerror)

// libavcodec and libavutil, loaded when a still is first encoded rather than linked: the
// two pull in close to a hundred libraries, whose loading would cost every run of
// velmora-cli several times what its other commands take. Each member is the function of
// that name. The libraries are the ones of the major versions the program was built
// against, found where the system keeps its libraries, and stay loaded until the process
// ends (FFmpeg's libraries are not made to be unloaded).
struct AvCodecLibrary {
#define VELMORA_AVCODEC_SLOT(name) decltype(&::name) name = nullptr;
    VELMORA_AVCODEC_FUNCTIONS(VELMORA_AVCODEC_SLOT)
    VELMORA_AVUTIL_FUNCTIONS(VELMORA_AVCODEC_SLOT)
#undef VELMORA_AVCODEC_SLOT

    // The libraries, loaded on the first call with their logging silenced (a failure comes
    // back as a result and is told by the caller). Raises velmora::Error naming the library
    // and the system's reason when one cannot be loaded or lacks a function; the next call
    // tries again.
    static const AvCodecLibrary& Loaded();
};

}  // namespace velmora::logo
