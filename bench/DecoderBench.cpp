// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the time to open a 720 x 576 logo and fetch its first frame through the decoder
// facade (the carried library, unpacked into a scratch directory of the bench's own and
// loaded from there), beside libmpeg2 called directly for the same work in the same run.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// clang-format off
#include <cstdint>
extern "C" {
#include <mpeg2dec/mpeg2.h>
#include <mpeg2dec/mpeg2convert.h>
}
// clang-format on

#include "bench/BenchTiming.h"
#include "common/FileIo.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/LogoStream.h"
#include "decoder/Mpeg2Decoder.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchDirectory.h"

namespace {

using velmora::bench::SecondsPerRound;

constexpr int kRounds = 200;

// The logo view's steps up to the first painted frame.
const std::uint8_t* FirstFrameThroughFacade(velmora::decoder::Mpeg2Decoder& decoder,
                                            const velmora::decoder::LogoStream& stream) {
    decoder.OpenStream(velmora::decoder::ReadLogoStream, true, stream.Size(), stream.UserValue());
    decoder.SetPixelFormat(kMPEG2PixelFormatBgr24BottomUp);
    decoder.Seek(0);
    return decoder.GetFrame();
}

// The same with libmpeg2 alone: the whole still in one buffer, converted to 24-bit rows.
const std::uint8_t* FirstFrameDirectly(std::vector<std::uint8_t>& still,
                                       std::vector<std::uint8_t>& frame) {
    mpeg2dec_t* decoder = mpeg2_init();
    const mpeg2_info_t* info = mpeg2_info(decoder);
    mpeg2_buffer(decoder, still.data(), still.data() + still.size());
    const std::uint8_t* delivered = nullptr;
    while (delivered == nullptr) {
        const mpeg2_state_t state = mpeg2_parse(decoder);
        if (state == STATE_BUFFER) break;
        if (state == STATE_SEQUENCE) {
            mpeg2_convert(decoder, mpeg2convert_rgb(MPEG2CONVERT_BGR, 24), nullptr);
        }
        if ((state == STATE_SLICE || state == STATE_END) && info->display_fbuf != nullptr) {
            const std::size_t bytes =
                std::size_t{info->sequence->width} * info->sequence->height * 3;
            frame.assign(info->display_fbuf->buf[0], info->display_fbuf->buf[0] + bytes);
            delivered = frame.data();
        }
    }
    mpeg2_close(decoder);
    return delivered;
}

}  // namespace

int main() {
    std::string scratchRoot =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (::mkdtemp(scratchRoot.data()) == nullptr) return 1;
    const auto scratch =
        velmora::scratch::Scratch::Folder(scratchRoot + "/scratch", "the benchmark's");

    std::vector<std::uint8_t> still = velmora::ReadFileBytes(VELMORA_BENCH_STILL);
    velmora::decoder::UnpackDecoderLibrary(scratch, velmora::payloads::EmbeddedResources());
    double facadeSeconds = 0;
    {
        velmora::decoder::Mpeg2Decoder decoder(scratch.Dir());
        const velmora::decoder::LogoStream stream(still);
        facadeSeconds = SecondsPerRound(kRounds, [&] {
            if (FirstFrameThroughFacade(decoder, stream) == nullptr) std::abort();
        });
        std::printf("logo                            %d x %d, %zu bytes\n", decoder.Width(),
                    decoder.Height(), still.size());
    }
    std::vector<std::uint8_t> frame;
    const double directSeconds = SecondsPerRound(kRounds, [&] {
        if (FirstFrameDirectly(still, frame) == nullptr) std::abort();
    });
    std::filesystem::remove_all(scratchRoot);

    std::printf("logo decode, libmpeg2 directly  %8.3f ms  (anchor; open + first frame)\n",
                directSeconds * 1e3);
    std::printf(
        "logo decode, facade             %8.3f ms  %.2fx libmpeg2 called directly (goal at most "
        "1.1x)\n",
        facadeSeconds * 1e3, facadeSeconds / directSeconds);
    return 0;
}
