// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StillFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "logo/LogoInsert.h"
#include "logo/ParallelRuns.h"
#include "logo/RecipeFill.h"
#include "logo/StillPlanes.h"

namespace velmora::logo {
namespace {

constexpr int kLargestEntry = 255;

// How a still's size follows its fineness, size ~ fineness^-k, where no two stills tell.
constexpr double kUsualSlope = 0.6;
// How its error follows its size, error ~ size^-k, likewise.
constexpr double kUsualErrorSlope = 2.5;

// The first recipe's finenesses across the range, a factor of 4 apart: the window's size
// lies between two of them, or below the finest, which is coded only when the next one fits
// (its still is large and slow to code, and would overflow the stream's buffer for a
// photograph, which makes the encoder code it again coarser).
constexpr std::array kSurveyFinenesses{64.0, 256.0, 1024.0, 4096.0};

// Stills finer than the finest fineness, tried only when a still of it fits with room to
// spare: such pictures (flat colours) may keep more below a step of one.
constexpr std::array kFinerThanFinest{13.0, 11.0, 9.5, 8.0};

// Encodings of each of the most promising recipes, then of the best of them where it was
// not filled closely enough.
constexpr std::size_t kPromising = 4;
// How much more error by the encoder's count a still may have and still be measured.
constexpr double kCloseByEncoder = 1.3;
constexpr std::size_t kClosed = 2;
constexpr int kClosingSteps = 3;
constexpr int kFinalSteps = 3;

// Where DC precisions came out best: 10 bits never above a fineness of about 75, 8 bits never
// below one of about 190, 9 bits between. A recipe is tried where its precision may win.
constexpr double kMostDcBitsUpTo = 200.0;
constexpr double kFewestDcBitsFrom = 50.0;

bool SuitsFineness(const FitRecipe& recipe, double fineness) {
    if (recipe.dcPrecision >= 10) return fineness <= kMostDcBitsUpTo;
    if (recipe.dcPrecision <= 8) return fineness >= kFewestDcBitsFrom;
    return true;
}

int LargestShapeEntry(MatrixShape shape) {
    const IntraMatrix& entries = MatrixShapeOf(shape).entries;
    return *std::max_element(entries.begin() + 1, entries.end());
}

// The scale code of a fineness: 16, or the largest power of two below a fineness finer than
// that, so that the entries stay at least 1.
int QuantiserFor(double fineness) {
    if (fineness >= 16.0) return QuantiserOfScale(16);
    if (fineness >= 8.0) return QuantiserOfScale(8);
    return QuantiserOfScale(4);
}

// Entry i's threshold for rounding up: the 63 entries' thresholds spread evenly over 0..1, in
// an order that spreads neighbouring ones over the frequencies.
double DitherThreshold(std::size_t i) {
    constexpr std::size_t kEntries = 63;
    constexpr std::size_t kSpread = 37;  // shares no factor with 63
    return (static_cast<double>((i - 1) * kSpread % kEntries) + 0.5) / kEntries;
}

// More threads than this share a still's 36 rows of macroblocks too thinly to gain.
constexpr int kMostThreadsAStill = 8;

// The threads each of `count` encodings running side by side may take.
int ThreadsEach(std::size_t count) {
    const int each = UsableCores() / static_cast<int>(std::max<std::size_t>(count, 1));
    return std::clamp(each, 1, kMostThreadsAStill);
}

// The threads of the survey's still `i`: the finer ones are the larger and take longer.
int SurveyThreads(std::size_t i) {
    const std::size_t count = kSurveyFinenesses.size();
    const std::size_t weights = count * (count + 1) / 2;
    const auto share =
        static_cast<int>(static_cast<std::size_t>(UsableCores()) * (count - i) / weights);
    return std::clamp(share, 1, kMostThreadsAStill);
}

// Codes `fill`'s stills at `finenesses` side by side, each with `threads(i)` threads, and
// keeps them in the order of the finenesses, however they were coded.
template <std::size_t N, typename Threads>
void CodeSideBySide(RecipeFill& fill, const std::array<double, N>& finenesses,
                    const Threads& threads) {
    std::vector<std::optional<FitPoint>> points(N);
    RunInParallel(N, [&](std::size_t i) { points[i] = fill.Code(finenesses[i], threads(i)); });
    for (std::optional<FitPoint>& point : points) fill.Add(std::move(*point));
}

}  // namespace

double CoarsestFineness(MatrixShape shape) {
    return kClassicCoarsestFineness * LargestShapeEntry(MatrixShape::Default) /
           LargestShapeEntry(shape);
}

StillSettings SettingsAt(const FitRecipe& recipe, double fineness) {
    const IntraMatrix& shape = MatrixShapeOf(recipe.shape).entries;
    const double largest = LargestShapeEntry(recipe.shape) * fineness / 16.0;
    int quantiser = QuantiserFor(fineness);
    while (quantiser < kCoarsestQuantiser &&
           largest / kQuantiserScales[quantiser] > kLargestEntry) {
        ++quantiser;
        while (quantiser < kCoarsestQuantiser && kQuantiserScales[quantiser] % 16 != 0) {
            ++quantiser;
        }
    }
    const double scale = fineness / (16.0 * kQuantiserScales[quantiser]);
    StillSettings settings{quantiser, shape, recipe.dcPrecision, recipe.intraVlc};
    for (std::size_t i = 1; i < shape.size(); ++i) {
        const double wanted = shape[i] * scale;
        const double whole = std::floor(wanted);
        const long entry =
            static_cast<long>(whole) + (wanted - whole >= DitherThreshold(i) ? 1 : 0);
        settings.matrix[i] = static_cast<std::uint8_t>(std::clamp<long>(entry, 1, kLargestEntry));
    }
    return settings;
}

namespace {

// What a recipe's best still is as libmpeg2 decodes it.
struct Shown {
    std::size_t point;
    std::uint64_t error;
};

// The classic encoding's still, measured; none when it does not fit.
std::optional<FittedEncoding> ClassicEncodingStill(const YuvFrame& frame,
                                                   const ClassicStill& classic) {
    std::vector<std::uint8_t> stream;
    try {
        stream = classic();
    } catch (const WrongSizeImage&) {
        return std::nullopt;
    }
    const std::uint64_t error = SquaredError(frame, DecodeStillPlanes(stream));
    // The encoder chain tells neither its scales nor its own error; its matrix is the
    // default one.
    return FittedEncoding{EncodedStill{0, std::move(stream), error},
                          StillSettings{},
                          MatrixShape::Default,
                          1.0,
                          error,
                          true};
}

}  // namespace

FittedEncoding FitStill(const YuvFrame& frame, std::uint32_t limit, const ClassicStill& classic) {
    std::vector<RecipeFill> fills;
    for (const FitRecipe& recipe : kFitRecipes) fills.emplace_back(frame, recipe, limit);
    const auto everyRecipe = [&fills](const auto& work) {
        RunInParallel(fills.size(),
                      [&](std::size_t i) { work(fills[i], ThreadsEach(fills.size())); });
    };

    // The first recipe across the whole range: where does the window's size lie?
    RecipeFill& first = fills.front();
    CodeSideBySide(first, kSurveyFinenesses, SurveyThreads);
    if (first.Best() && first.At(*first.Best()).fineness <= kSurveyFinenesses.front()) {
        first.Encode(kFinestFineness, ThreadsEach(1));
    }

    double slope = first.Slope().value_or(kUsualSlope);
    if (first.RoomToSpare()) {
        // Every recipe at the finest finenesses: the best of them keeps the most.
        everyRecipe([](RecipeFill& fill, int threads) {
            fill.Encode(kFinestFineness, threads);
            for (const double fineness : kFinerThanFinest) fill.Encode(fineness, threads);
        });
    } else {
        // Every recipe that suits the fineness where the first one's stills put the window's
        // size; the most promising where its own still puts it; the most promising of those
        // filled closest.
        const double estimate = first.NextFineness(slope);
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            if (SuitsFineness(kFitRecipes[i], estimate)) order.push_back(i);
        }
        RunInParallel(order.size(), [&](std::size_t i) {
            fills[order[i]].Encode(estimate, ThreadsEach(order.size()));
        });
        slope = first.Slope().value_or(slope);
        const double errorSlope = first.ErrorSlope().value_or(kUsualErrorSlope);
        const auto mostPromisingFirst = [&] {
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return fills[a].ExpectedLogError(errorSlope) <
                       fills[b].ExpectedLogError(errorSlope);
            });
        };
        mostPromisingFirst();
        order.resize(std::min(kPromising, order.size()));
        RunInParallel(order.size(), [&](std::size_t i) {
            RecipeFill& fill = fills[order[i]];
            if (!fill.Settled()) fill.Encode(fill.NextFineness(slope), ThreadsEach(order.size()));
        });
        mostPromisingFirst();
        order.resize(std::min(kClosed, order.size()));
        RunInParallel(order.size(), [&](std::size_t i) {
            RecipeFill& fill = fills[order[i]];
            fill.Fill(kClosingSteps, ThreadsEach(order.size()), fill.Slope().value_or(slope));
        });
    }

    // Each recipe's best still measured as a decoder shows it: the encoder's own
    // reconstruction rounds otherwise, by up to a dB at the finest finenesses.
    std::vector<std::optional<Shown>> shown(fills.size());
    const auto measure = [&](std::size_t i) {
        const std::optional<std::size_t> best = fills[i].Best();
        if (!best || (shown[i] && shown[i]->point == *best)) return;
        const std::uint64_t error =
            SquaredError(frame, DecodeStillPlanes(fills[i].At(*best).still.stream));
        if (!shown[i] || error < shown[i]->error) shown[i] = Shown{*best, error};
    };
    const auto chosen = [&]() -> std::optional<std::size_t> {
        std::optional<std::size_t> least;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] && (!least || shown[i]->error < shown[*least]->error)) least = i;
        }
        return least;
    };
    // Only recipes whose still comes close by the encoder's count are measured: the decoder's
    // rounding moves the error by a quarter at most.
    std::optional<std::uint64_t> leastTold;
    for (const RecipeFill& fill : fills) {
        if (const std::optional<std::size_t> best = fill.Best()) {
            const std::uint64_t told = fill.At(*best).still.squaredError;
            leastTold = leastTold ? std::min(*leastTold, told) : told;
        }
    }
    std::vector<std::size_t> close;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        if (const std::optional<std::size_t> best = fills[i].Best();
            best && static_cast<double>(fills[i].At(*best).still.squaredError) <=
                        static_cast<double>(*leastTold) * kCloseByEncoder) {
            close.push_back(i);
        }
    }
    RunInParallel(close.size(), [&](std::size_t i) { measure(close[i]); });
    std::optional<std::size_t> winner = chosen();
    if (winner && !fills[*winner].Settled()) {
        // The best recipe, not among those filled closest, as close to the window.
        RecipeFill& fill = fills[*winner];
        fill.Fill(kFinalSteps, ThreadsEach(1), fill.Slope().value_or(slope));
        measure(*winner);
    } else if (winner && fills[*winner].RoomToSpare() && !first.RoomToSpare()) {
        // The best recipe has room to spare where the first had not: finer still.
        CodeSideBySide(fills[*winner], kFinerThanFinest,
                       [](std::size_t) { return ThreadsEach(kFinerThanFinest.size()); });
        measure(*winner);
    }
    if (!winner) {
        // Nothing fitted on the way: the coarsest still of each recipe is the last chance.
        everyRecipe([](RecipeFill& fill, int threads) {
            fill.Encode(CoarsestFineness(fill.Recipe().shape), threads);
        });
        RunInParallel(fills.size(), measure);
        winner = chosen();
    }
    // A picture that needs a still coarser than the classic fit's coarsest one gets that
    // still when it fits and has less error. When it does not fit, the classic encoding's
    // still, of the picture its own stretch and JPEG smooth, is the last resort: the picture
    // is refused when that does not fit either.
    if (!winner || fills[*winner].At(shown[*winner]->point).fineness > kClassicCoarsestFineness) {
        const StillSettings coarsest{kCoarsestQuantiser};
        EncodedStill still = EncodeStill(frame, coarsest, UsableCores());
        const std::size_t size = still.stream.size();
        std::optional<FittedEncoding> last;
        if (size <= limit) {
            const std::uint64_t error = SquaredError(frame, DecodeStillPlanes(still.stream));
            last = FittedEncoding{std::move(still), coarsest, MatrixShape::Default, 1.0, error};
        } else if (classic) {
            last = ClassicEncodingStill(frame, classic);
        }
        if (!last) throw WrongSizeImage(size, limit);
        if (!winner || last->shownError < shown[*winner]->error) return *last;
    }
    const FitPoint& best = fills[*winner].At(shown[*winner]->point);
    return {best.still, best.settings, kFitRecipes[*winner].shape,
            best.fineness / (16.0 * kQuantiserScales[best.settings.quantiser]),
            shown[*winner]->error};
}

}  // namespace velmora::logo
