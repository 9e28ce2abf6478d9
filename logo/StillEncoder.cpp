// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StillEncoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "decoder/LogoTargets.h"
#include "logo/AvCodecLibrary.h"

namespace velmora::logo {
namespace {

// mpeg2enc's stills carry a maximum bit rate of 1,000,000 bits a second; with it the
// encoder writes the same bit rate field, and the buffer size that goes with it (112 x 16
// kbit, as mpeg2enc's). A picture whose still would overflow that buffer (229,376 bytes,
// far more than any logo's window) the encoder codes again at a coarser scale on its own;
// the still then tells the scale it was coded at.
constexpr std::int64_t kMaximumBitRate = 1'000'000;
constexpr int kMainLevel = 8;

[[noreturn]] void Fail(const AvCodecLibrary& av, const std::string& step, int result) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av.av_strerror(result, reason.data(), reason.size());
    throw Error("Cannot encode the still: " + step + " failed: " + reason.data());
}

struct ContextRelease {
    const AvCodecLibrary* av;
    void operator()(AVCodecContext* context) const { av->avcodec_free_context(&context); }
};
struct FrameRelease {
    const AvCodecLibrary* av;
    void operator()(AVFrame* frame) const { av->av_frame_free(&frame); }
};
struct PacketRelease {
    const AvCodecLibrary* av;
    void operator()(AVPacket* packet) const { av->av_packet_free(&packet); }
};

using Context = std::unique_ptr<AVCodecContext, ContextRelease>;

Context OpenEncoder(const AvCodecLibrary& av, FrameSize size, const StillSettings& settings,
                    int threads) {
    const AVCodec* codec = av.avcodec_find_encoder_by_name("mpeg2video");
    if (codec == nullptr) {
        throw Error("Cannot encode the still: libavcodec has no MPEG-2 video encoder");
    }
    Context context(av.avcodec_alloc_context3(codec), ContextRelease{&av});
    if (!context) throw Error("Cannot encode the still: out of memory");
    AVCodecContext& c = *context;
    c.width = size.width;
    c.height = size.height;
    c.pix_fmt = AV_PIX_FMT_YUV420P;
    c.color_range = AVCOL_RANGE_MPEG;
    c.time_base = AVRational{1, 25};
    c.framerate = AVRational{25, 1};
    c.sample_aspect_ratio = AVRational{1, 1};
    c.gop_size = 0;  // intra pictures only
    c.max_b_frames = 0;
    c.profile = FF_PROFILE_MPEG2_MAIN;
    c.level = kMainLevel;
    c.bit_rate = 0;
    c.rc_max_rate = kMaximumBitRate;
    // A fixed scale, no rate control; the frame carries it too, as the encoder reads it
    // from there. Its default lowest scale is 2.
    c.flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_PSNR;
    c.global_quality = settings.quantiser * FF_QP2LAMBDA;
    c.qmin = kFinestQuantiser;
    c.qmax = kCoarsestQuantiser;
    // Each row of macroblocks is a slice of its own, coded alike on any thread.
    c.thread_count = std::max(1, threads);
    c.thread_type = FF_THREAD_SLICE;
    c.color_primaries = AVCOL_PRI_BT470BG;
    c.color_trc = AVCOL_TRC_GAMMA28;
    c.colorspace = AVCOL_SPC_BT470BG;
    av.av_opt_set(c.priv_data, "seq_disp_ext", "always", 0);
    av.av_opt_set(c.priv_data, "video_format", "pal", 0);
    av.av_opt_set(c.priv_data, "intra_vlc", settings.intraVlc ? "1" : "0", 0);
    av.av_opt_set(c.priv_data, "non_linear_quant", "1", 0);
    // The encoder counts the precision from 8 bits.
    c.intra_dc_precision = settings.dcPrecision - 8;
    // The context frees the matrix with itself; the default one is the encoder's own.
    if (settings.matrix != MatrixShapeOf(MatrixShape::Default).entries) {
        c.intra_matrix = static_cast<std::uint16_t*>(av.av_mallocz(64 * sizeof(std::uint16_t)));
        if (c.intra_matrix == nullptr) throw Error("Cannot encode the still: out of memory");
        std::copy(settings.matrix.begin(), settings.matrix.end(), c.intra_matrix);
    }
    if (const int result = av.avcodec_open2(&c, codec, nullptr); result < 0) {
        Fail(av, "opening the encoder", result);
    }
    return context;
}

std::unique_ptr<AVFrame, FrameRelease> FrameOf(const AvCodecLibrary& av, const YuvFrame& yuv,
                                               int quality) {
    std::unique_ptr<AVFrame, FrameRelease> frame(av.av_frame_alloc(), FrameRelease{&av});
    if (!frame) throw Error("Cannot encode the still: out of memory");
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = yuv.size.width;
    frame->height = yuv.size.height;
    if (const int result = av.av_frame_get_buffer(frame.get(), 0); result < 0) {
        Fail(av, "making the picture", result);
    }
    const std::array<const std::vector<std::uint8_t>*, 3> planes{&yuv.luma, &yuv.blue, &yuv.red};
    for (std::size_t plane = 0; plane < planes.size(); ++plane) {
        const int width = plane == 0 ? yuv.size.width : yuv.size.width / 2;
        const int height = plane == 0 ? yuv.size.height : yuv.size.height / 2;
        for (int y = 0; y < height; ++y) {
            std::memcpy(
                frame->data[plane] + static_cast<std::ptrdiff_t>(y) * frame->linesize[plane],
                planes[plane]->data() + static_cast<std::size_t>(y) * width,
                static_cast<std::size_t>(width));
        }
    }
    frame->pict_type = AV_PICTURE_TYPE_I;
    frame->quality = quality;
    return frame;
}

// What the encoder tells of a picture it coded: the scale it coded at, and the sum of the
// squared differences of the picture it reconstructs, every plane.
struct CodingStats {
    int quantiser;
    std::uint64_t squaredError;
};

CodingStats StatsOf(const AvCodecLibrary& av, const AVPacket& packet) {
    std::size_t size = 0;
    const std::uint8_t* data =
        av.av_packet_get_side_data(&packet, AV_PKT_DATA_QUALITY_STATS, &size);
    // Quality (4 bytes), picture type, error count, two reserved bytes, then 8 bytes an
    // error; little-endian.
    constexpr std::size_t kErrorsAt = 8;
    constexpr std::size_t kErrorWidth = 8;
    constexpr std::size_t kErrorCountAt = 5;
    if (data == nullptr || size < kErrorsAt ||
        size < kErrorsAt + kErrorWidth * data[kErrorCountAt]) {
        throw Error("Cannot encode the still: the encoder did not tell how it coded it");
    }
    const std::span<const std::uint8_t> stats(data, size);
    const std::uint64_t quality = ReadLittleEndian(stats, 0, 4);
    CodingStats coding{static_cast<int>((quality + FF_QP2LAMBDA / 2) / FF_QP2LAMBDA), 0};
    for (std::size_t plane = 0; plane < stats[kErrorCountAt]; ++plane) {
        coding.squaredError +=
            ReadLittleEndian(stats, kErrorsAt + kErrorWidth * plane, kErrorWidth);
    }
    return coding;
}

}  // namespace

EncodedStill EncodeStill(const YuvFrame& yuv, const StillSettings& settings, int threads) {
    const AvCodecLibrary& av = AvCodecLibrary::Loaded();
    const Context context = OpenEncoder(av, yuv.size, settings, threads);
    const auto frame = FrameOf(av, yuv, context->global_quality);
    const std::unique_ptr<AVPacket, PacketRelease> packet(av.av_packet_alloc(), PacketRelease{&av});
    if (!packet) throw Error("Cannot encode the still: out of memory");

    EncodedStill still{settings.quantiser, {}, 0};
    bool coded = false;
    const auto take = [&] {
        int result = 0;
        while ((result = av.avcodec_receive_packet(context.get(), packet.get())) == 0) {
            still.stream.insert(still.stream.end(), packet->data, packet->data + packet->size);
            const CodingStats coding = StatsOf(av, *packet);
            still.quantiser = coding.quantiser;
            still.squaredError += coding.squaredError;
            coded = true;
            av.av_packet_unref(packet.get());
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) Fail(av, "encoding", result);
    };
    if (const int result = av.avcodec_send_frame(context.get(), frame.get()); result < 0) {
        Fail(av, "encoding", result);
    }
    take();
    if (const int result = av.avcodec_send_frame(context.get(), nullptr); result < 0) {
        Fail(av, "finishing", result);
    }
    take();
    if (!coded) throw Error("Cannot encode the still: the encoder gave no picture");
    // The encoder leaves the sequence open; a still ends with its end code.
    still.stream.insert(still.stream.end(), decoder::kSequenceEndCode.begin(),
                        decoder::kSequenceEndCode.end());
    return still;
}

}  // namespace velmora::logo
