// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/JpegCompress.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <cstdlib>

#include "common/Error.h"
#include "logo/JpegCodecFailure.h"

namespace velmora::logo {
namespace {

// The capacity goes from 65536 to 131072, 262144 and so on, so even a large picture needs few
// reallocations.
constexpr std::size_t kFirstOutputBlock = 64 * 1024;

// The encoded picture goes into a buffer that doubles when full. It is plain allocated
// memory rather than a vector, because the codec asks for more from C code, where a C++
// exception may not pass; a failed allocation is reported as the codec's error instead.
struct GrowingOutput {
    jpeg_destination_mgr manager;  // first: the codec's dest pointer is the whole record
    // Null until StartOutput allocates it; owned by the enclosing Compression, which frees it.
    unsigned char* bytes;
    std::size_t capacity;
};

// The cast holds only while the manager stays the first member and info->dest points into a
// GrowingOutput, as CompressJpeg sets it.
GrowingOutput& OutputOf(j_compress_ptr info) {
    return *reinterpret_cast<GrowingOutput*>(info->dest);
}

// The codec calls this from jpeg_start_compress, before it writes its first byte.
void StartOutput(j_compress_ptr info) {
    GrowingOutput& output = OutputOf(info);
    output.bytes = static_cast<unsigned char*>(std::malloc(kFirstOutputBlock));
    // ERREXIT1 ends in JumpBack and does not return, so the lines below never see a null buffer.
    if (output.bytes == nullptr) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    output.capacity = kFirstOutputBlock;
    output.manager.next_output_byte = output.bytes;
    output.manager.free_in_buffer = output.capacity;
}

// Called when the whole buffer is full.
boolean GrowOutput(j_compress_ptr info) {
    GrowingOutput& output = OutputOf(info);
    // The result is held apart from output.bytes: when realloc fails, the old block still exists
    // and must stay reachable for the destructor to free.
    auto* grown = static_cast<unsigned char*>(std::realloc(output.bytes, output.capacity * 2));
    if (grown == nullptr) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    output.bytes = grown;
    // A full buffer of 65536 bytes becomes 131072, with writing resumed at offset 65536 and 65536
    // bytes free. The capacity is doubled last because both lines need its old value.
    output.manager.next_output_byte = grown + output.capacity;
    output.manager.free_in_buffer = output.capacity;
    output.capacity *= 2;
    return TRUE;
}

// Nothing to flush: CompressJpeg reads the buffer directly, but the codec needs a function to
// call.
void EndOutput(j_compress_ptr) {}

// The encoder and its buffer, released however encoding ends.
struct Compression {
    // Zeroed, so that destroying an encoder that was never created does nothing, just as freeing
    // the null buffer does nothing.
    jpeg_compress_struct info{};
    GrowingOutput output{};
    Compression() = default;
    Compression(const Compression&) = delete;
    Compression& operator=(const Compression&) = delete;
    ~Compression() {
        jpeg_destroy_compress(&info);
        std::free(output.bytes);
    }
};

struct SampleLayout {
    int components;
    J_COLOR_SPACE space;
};

SampleLayout LayoutOf(JpegSamples samples) {
    switch (samples) {
        case JpegSamples::Grey:
            return {1, JCS_GRAYSCALE};
        case JpegSamples::Cmyk:
            return {4, JCS_CMYK};
        case JpegSamples::Rgb:
            break;
    }
    return {3, JCS_RGB};
}

// Must run after jpeg_set_defaults, which would reset these choices. Baseline keeps the defaults,
// while Rgb stores the samples without the usual conversion to YCbCr.
void ChooseStorage(jpeg_compress_struct& info, JpegStorage storage) {
    switch (storage) {
        case JpegStorage::Progressive:
            jpeg_simple_progression(&info);
            return;
        case JpegStorage::Rgb:
            jpeg_set_colorspace(&info, JCS_RGB);
            return;
        case JpegStorage::Ycck:
            jpeg_set_colorspace(&info, JCS_YCCK);
            return;
        case JpegStorage::Baseline:
            return;
    }
}

}  // namespace

std::vector<std::uint8_t> CompressJpeg(const JpegPicture& picture, int quality, JpegStorage storage,
                                       const std::string& failureText) {
    CodecFailure failure{};
    Compression compression;
    jpeg_compress_struct& info = compression.info;
    // Set before jpeg_create_compress, which can already fail and keeps this pointer while it
    // clears the rest of the record.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JumpBack;
    // Returns 0 at first and 1 when JumpBack arrives. The throw then starts in C++ code, with the
    // codec's C frames already gone, and releases the encoder and its buffer on the way out.
    if (setjmp(failure.jump) != 0) throw Error(failureText + ": " + failure.message);

    const SampleLayout layout = LayoutOf(picture.samples);
    const std::size_t stride = static_cast<std::size_t>(picture.width) * layout.components;
    // The codec reads rows through bare pointers and knows no end of the data, so the size must
    // match exactly: 2 x 2 RGB pixels have a stride of 6 and need 12 bytes.
    if (picture.bytes.size() != stride * static_cast<std::size_t>(picture.height)) {
        throw Error(failureText + ": the picture's samples do not fill " +
                    std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                    " pixels");
    }
    jpeg_create_compress(&info);
    compression.output.manager.init_destination = StartOutput;
    compression.output.manager.empty_output_buffer = GrowOutput;
    compression.output.manager.term_destination = EndOutput;
    info.dest = &compression.output.manager;
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = layout.components;
    info.in_color_space = layout.space;
    jpeg_set_defaults(&info);
    ChooseStorage(info, storage);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The const is cast away only because the codec's row type lacks it; compression reads the
        // samples. The codec itself advances next_scanline, which moves the loop on.
        JSAMPROW row = const_cast<JSAMPROW>(picture.bytes.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);

    // Valid only after jpeg_finish_compress has written the last bytes. The free part is the
    // buffer's tail, so 131072 bytes of capacity with 31072 free mean 100000 bytes of JPEG.
    const std::size_t used =
        compression.output.capacity - compression.output.manager.free_in_buffer;
    return std::vector<std::uint8_t>(compression.output.bytes, compression.output.bytes + used);
}

}  // namespace velmora::logo
