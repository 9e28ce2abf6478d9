// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/FfmpegReference.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "bench/BenchProcess.h"
#include "common/FileIo.h"
#include "decoder/LogoTargets.h"
#include "logo/IntraMatrices.h"
#include "logo/ParallelRuns.h"
#include "logo/StillEncoder.h"
#include "logo/StillPlanes.h"

namespace velmora::bench {
namespace {

namespace logo = velmora::logo;

// ffmpeg's non-linear quantiser goes no coarser than this code (its -qmax limit), the
// coarsest the in-process encoder takes too.
constexpr int kCoarsestCode = logo::kCoarsestQuantiser;
constexpr const auto& kScaleOfCode = logo::kQuantiserScales;
constexpr int kFillSteps = 6;
// The lowest end of the fill at code 1, which has no finer code to stop at.
constexpr double kFinestFill = 0.5;
constexpr int kLargestEntry = 255;  // a matrix entry is one byte in the stream
constexpr std::array kDcPrecisions{8, 9, 10};
constexpr std::array kIntraVlcs{0, 1};

struct Command {
    const logo::MatrixShapeRow* shape;
    int dcPrecision;
    int intraVlc;
};

std::vector<Command> Grid() {
    std::vector<Command> grid;
    for (const logo::MatrixShapeRow& shape : logo::kMatrixShapes) {
        for (const int dc : kDcPrecisions) {
            for (const int vlc : kIntraVlcs) grid.push_back({&shape, dc, vlc});
        }
    }
    return grid;
}

// A quantiser scale code and the matrix ffmpeg is given with it.
struct Setting {
    int code;
    logo::IntraMatrix matrix;
    double factor;  // the matrix's entries over the shape's, before rounding
};

Setting Unscaled(const logo::MatrixShapeRow& shape, int code) {
    return {code, shape.entries, 1.0};
}

// The setting whose quantisation of each entry comes nearest `quantisation` times the
// shape's entry: the finest code whose entries, rounded, stay within a byte and above 0,
// since the finer the code the larger the entries and the smaller their rounding. The DC
// entry stays 8: intra blocks quantise their DC by the DC precision instead.
Setting Realised(const logo::MatrixShapeRow& shape, double quantisation) {
    for (int code = 1; code <= kCoarsestCode; ++code) {
        const double scale = kScaleOfCode[code];
        Setting setting{code, shape.entries, quantisation / scale};
        bool fits = true;
        for (std::size_t i = 1; i < setting.matrix.size() && fits; ++i) {
            const long entry = std::lround(quantisation * shape.entries[i] / scale);
            fits = entry >= 1 && entry <= kLargestEntry;
            setting.matrix[i] = static_cast<std::uint8_t>(entry);
        }
        if (fits) return setting;
    }
    throw std::logic_error("no quantiser scale code realises the filled matrix");
}

std::string CommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty()) line += ' ';
        line += arg;
    }
    return line;
}

void RunOrThrow(const std::vector<std::string>& args) {
    if (RunProgram(args, false).status != 0) {
        throw std::runtime_error("ffmpeg failed: " + CommandLine(args));
    }
}

// The frame as raw yuv420p: the luma plane, then Cb, then Cr.
void WriteRawFrame(const logo::YuvFrame& frame, const std::filesystem::path& path) {
    const auto lumaSamples = static_cast<std::size_t>(frame.size.width) * frame.size.height;
    const std::size_t differenceSamples = lumaSamples / 4;
    if (frame.size.width % 2 != 0 || frame.size.height % 2 != 0 ||
        frame.luma.size() != lumaSamples || frame.blue.size() != differenceSamples ||
        frame.red.size() != differenceSamples) {
        throw std::invalid_argument("the frame's planes are not those of a 4:2:0 frame");
    }
    std::vector<std::uint8_t> raw;
    for (const std::vector<std::uint8_t>* plane : {&frame.luma, &frame.blue, &frame.red}) {
        raw.insert(raw.end(), plane->begin(), plane->end());
    }
    WriteFileBytes(path.string(), raw);
}

std::string MatrixArgument(const logo::IntraMatrix& matrix) {
    std::string text;
    for (const std::uint8_t entry : matrix) {
        if (!text.empty()) text += ',';
        text += std::to_string(entry);
    }
    return text;
}

struct Candidate {
    Setting setting;
    std::vector<std::uint8_t> stream;
    double psnr;
};

// The search of one command of the grid: its runs of ffmpeg, each into the command's own
// still file, and the best still that fitted.
class CommandSearch {
  public:
    CommandSearch(const logo::YuvFrame& frame, const std::filesystem::path& input,
                  std::filesystem::path output, const Command& command, std::uint32_t limit)
        : frame_(frame),
          input_(input.string()),
          output_(std::move(output)),
          command_(command),
          limit_(limit) {}

    void Run() {
        const int finest = FinestFittingCode();
        if (finest == 0) return;
        Fill(finest);
    }

    const std::optional<Candidate>& Best() const { return best_; }
    int Encodings() const { return encodings_; }
    const Command& Of() const { return command_; }
    const std::filesystem::path& Output() const { return output_; }

  private:
    // The finest code whose still with the unscaled matrix fits, by halving the range, as a
    // coarser code never makes a larger still; 0 when not even the coarsest fits.
    int FinestFittingCode() {
        int finest = 0;
        int low = 1;
        int high = kCoarsestCode;
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (Try(Unscaled(*command_.shape, middle))) {
                finest = middle;
                high = middle - 1;
            } else {
                low = middle + 1;
            }
        }
        return finest;
    }

    // Scales the quantisation of every entry down from the finest fitting code towards the
    // next finer code, which does not fit, to use the room the step between the two leaves.
    void Fill(int finest) {
        const double scale = kScaleOfCode[finest];
        double fitting = 1.0;
        double overflowing = finest > 1 ? kScaleOfCode[finest - 1] / scale : kFinestFill;
        for (int step = 0; step < kFillSteps; ++step) {
            const double middle = (fitting + overflowing) / 2;
            if (Try(Realised(*command_.shape, scale * middle))) {
                fitting = middle;
            } else {
                overflowing = middle;
            }
        }
    }

    // Encodes with `setting`; a still that fits counts for the best. Whether it fits.
    bool Try(const Setting& setting) {
        std::vector<std::uint8_t> stream = Encode(setting);
        if (stream.size() > limit_) return false;
        const logo::YuvFrame shown = logo::DecodeStillPlanes(stream);
        const double psnr = logo::PsnrOf(frame_, logo::SquaredError(frame_, shown));
        if (!best_ || psnr > best_->psnr) best_ = Candidate{setting, std::move(stream), psnr};
        return true;
    }

    std::vector<std::uint8_t> Encode(const Setting& setting) {
        // One thread each: the grid's commands run side by side, one a core.
        const std::vector<std::string> args{
            "ffmpeg",
            "-v",
            "error",
            "-nostdin",
            "-y",
            "-f",
            "rawvideo",
            "-pix_fmt",
            "yuv420p",
            "-s",
            std::to_string(frame_.size.width) + "x" + std::to_string(frame_.size.height),
            "-r",
            "25",
            "-i",
            input_,
            "-frames:v",
            "1",
            "-c:v",
            "mpeg2video",
            "-threads",
            "1",
            "-g",
            "0",
            "-bf",
            "0",
            "-qmin",
            "1",
            "-qmax",
            std::to_string(kCoarsestCode),
            "-qscale:v",
            std::to_string(setting.code),
            "-non_linear_quant",
            "1",
            "-intra_vlc",
            std::to_string(command_.intraVlc),
            "-dc",
            std::to_string(command_.dcPrecision),
            "-intra_matrix",
            MatrixArgument(setting.matrix),
            "-f",
            "mpeg2video",
            output_.string()};
        ++encodings_;
        RunOrThrow(args);
        // ffmpeg leaves the sequence open; a still ends with its end code, which counts
        // against the room as it does for --fit's still.
        std::vector<std::uint8_t> stream = ReadFileBytes(output_.string());
        stream.insert(stream.end(), decoder::kSequenceEndCode.begin(),
                      decoder::kSequenceEndCode.end());
        return stream;
    }

    const logo::YuvFrame& frame_;
    std::string input_;
    std::filesystem::path output_;
    Command command_;
    std::uint32_t limit_;
    std::optional<Candidate> best_;
    int encodings_ = 0;
};

std::string SettingsText(const Command& command, const Setting& setting) {
    char factor[32];
    std::snprintf(factor, sizeof factor, "%.2f", setting.factor);
    return std::string(command.shape->name) + ", DC " + std::to_string(command.dcPrecision) +
           ", intra VLC " + std::to_string(command.intraVlc) + ", quantiser " +
           std::to_string(setting.code) + ", matrix x" + factor;
}

}  // namespace

bool FfmpegInstalled() {
    const Ran ran = RunProgram({"ffmpeg", "-hide_banner", "-nostdin", "-encoders"}, true);
    if (ran.status != 0) return false;
    // Each encoder is a line of its capability flags, its name and its description.
    std::istringstream lines(ran.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string flags;
        std::string name;
        if (words >> flags >> name && name == "mpeg2video") return true;
    }
    return false;
}

std::optional<ReferenceStill> BestFfmpegStill(const logo::YuvFrame& frame, std::uint32_t limit,
                                              const std::filesystem::path& work) {
    std::filesystem::create_directories(work);
    const std::filesystem::path input = work / "frame.yuv";
    WriteRawFrame(frame, input);
    const std::vector<Command> grid = Grid();
    std::vector<CommandSearch> searches;
    searches.reserve(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        searches.emplace_back(frame, input, work / ("still-" + std::to_string(i) + ".m2v"), grid[i],
                              limit);
    }
    // Each command searches on its own, so the result is the same however they interleave.
    logo::RunInParallel(searches.size(), [&searches](std::size_t i) { searches[i].Run(); });

    std::optional<ReferenceStill> best;
    int encodings = 0;
    for (const CommandSearch& search : searches) {
        encodings += search.Encodings();
        const std::optional<Candidate>& candidate = search.Best();
        // The first in the grid's order wins a tie.
        if (candidate && (!best || candidate->psnr > best->psnr)) {
            best = ReferenceStill{SettingsText(search.Of(), candidate->setting), candidate->stream,
                                  candidate->psnr, 0};
        }
    }
    if (best) best->encodings = encodings;
    std::error_code ignored;
    std::filesystem::remove(input, ignored);
    for (const CommandSearch& search : searches) std::filesystem::remove(search.Output(), ignored);
    return best;
}

}  // namespace velmora::bench
