// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

namespace velmora::logo {

// The codec reports a failure through error_exit, which must not return: it jumps back to
// the setjmp of the function that drives the codec, with the codec's message. The codec is
// C, so no C++ exception may pass through it.
struct CodecFailure {
    jpeg_error_mgr manager;  // first: the codec's err pointer is the whole record
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] inline void JumpBack(j_common_ptr info) {
    auto* failure = reinterpret_cast<CodecFailure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// The decoder, released however decoding ends. Destroying a decoder the codec never set
// up does nothing, so the guard can exist before anything may fail.
struct Decompression {
    jpeg_decompress_struct info{};
    Decompression() = default;
    Decompression(const Decompression&) = delete;
    Decompression& operator=(const Decompression&) = delete;
    ~Decompression() { jpeg_destroy_decompress(&info); }
};

}  // namespace velmora::logo
