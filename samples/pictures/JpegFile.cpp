#include "samples/pictures/JpegFile.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <string>

#include "common/Error.h"

namespace velmora::samples {
namespace {

// libjpeg reports a failure through error_exit, which must not return; it jumps back
// to the encoder with the library's message.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->jump, 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeBaselineJpeg(const Canvas& canvas, int quality) {
    // Only plain C objects live between setjmp and a possible longjmp.
    jpeg_compress_struct info{};
    JpegFailure failure{};
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;

    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = onJpegError;
    if (setjmp(failure.jump) != 0) {
        // `encoded` is not freed here: once the codec has grown its buffer, the pointer still
        // names the first block, which the codec has already released. A failed encoding
        // ends the build step, so what the codec holds goes with the process.
        jpeg_destroy_compress(&info);
        throw Error(std::string("Cannot encode the JPEG picture: ") + failure.message);
    }

    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoded, &encodedSize);
    info.image_width = static_cast<JDIMENSION>(canvas.width());
    info.image_height = static_cast<JDIMENSION>(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(canvas.row(static_cast<int>(info.next_scanline)).data());
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::vector<std::uint8_t> bytes(encoded, encoded + encodedSize);
    std::free(encoded);
    return bytes;
}

}  // namespace velmora::samples
