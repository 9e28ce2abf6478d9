// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StillFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "logo/LogoInsert.h"
#include "logo/ParallelRuns.h"
#include "logo/StillPlanes.h"

namespace velmora::logo {
namespace {

constexpr int kLargestEntry = 255;
// Trellis quantisation weighs rate against distortion by the quantiser scale; it decides
// best with the scale at a third of the step (a matrix entry of 48 for 16).
constexpr double kTrellisEntry = 48.0;

// The fill aims just below the window and is content within its last 0.2 %.
constexpr double kAim = 0.996;
constexpr double kCloseEnough = 0.998;
// How a still's size follows its fineness, size ~ fineness^-k, until two stills tell.
constexpr double kFirstSlope = 0.5;
constexpr double kFirstFineness = 128.0;

// Stills finer than the finest fineness, tried only when a still of it fits with room to
// spare: such pictures (flat colours) may keep more below a step of one.
constexpr std::array kFinerThanFinest{13.0, 11.0, 9.5, 8.0};

// Encodings of the first recipe, then of each other one, then of the two most promising.
constexpr int kFirstSteps = 6;
constexpr int kOtherSteps = 2;
constexpr int kClosingSteps = 4;
constexpr std::size_t kClosed = 2;

int LargestShapeEntry(MatrixShape shape) {
    const IntraMatrix& entries = MatrixShapeOf(shape).entries;
    return *std::max_element(entries.begin() + 1, entries.end());
}

// The scale code whose scale lies nearest `scale`, by ratio.
int NearestQuantiser(double scale) {
    int nearest = kFinestQuantiser;
    for (int code = kFinestQuantiser; code <= kCoarsestQuantiser; ++code) {
        if (std::abs(std::log(kQuantiserScales[code] / scale)) <
            std::abs(std::log(kQuantiserScales[nearest] / scale))) {
            nearest = code;
        }
    }
    return nearest;
}

struct Point {
    double fineness;
    EncodedStill still;
    StillSettings settings;
};

double LogError(const EncodedStill& still) {
    return std::log(static_cast<double>(std::max<std::uint64_t>(still.squaredError, 1)));
}

double LogSize(const EncodedStill& still) {
    return std::log(static_cast<double>(still.stream.size()));
}

// One recipe's stills, encoded one fineness after another towards the window's size.
class RecipeFill {
  public:
    RecipeFill(const YuvFrame& frame, const FitRecipe& recipe, std::uint32_t limit)
        : frame_(frame), recipe_(recipe), limit_(limit) {}

    // Encodes up to `steps` stills, the first at `start` unless stills of this recipe tell
    // better, each following where the last ones fell.
    void Fill(double start, double slope, int steps) {
        double next = points_.empty() ? start : NextFineness(slope);
        for (int step = 0; step < steps && !Settled(); ++step) {
            Encode(next);
            next = NextFineness(slope);
        }
    }

    void Encode(double fineness) {
        const StillSettings settings = SettingsAt(recipe_, fineness);
        Point point{fineness, EncodeStill(frame_, settings), settings};
        const std::size_t size = point.still.stream.size();
        if (size <= limit_) {
            if (!finestFitting_ || fineness < points_[*finestFitting_].fineness) {
                finestFitting_ = points_.size();
            }
            if (!best_ || point.still.squaredError < points_[*best_].still.squaredError) {
                best_ = points_.size();
            }
        } else if (!coarsestTooLarge_ || fineness > points_[*coarsestTooLarge_].fineness) {
            coarsestTooLarge_ = points_.size();
        }
        points_.push_back(std::move(point));
    }

    const Point* Best() const { return best_ ? &points_[*best_] : nullptr; }
    bool Fits() const { return best_.has_value(); }
    std::size_t SmallestSize() const {
        std::size_t smallest = std::numeric_limits<std::size_t>::max();
        for (const Point& point : points_) smallest = std::min(smallest, point.still.stream.size());
        return smallest;
    }

    // A still of the finest fineness fits: the window is larger than the picture needs.
    bool RoomToSpare() const {
        return finestFitting_ && points_[*finestFitting_].fineness <= kFinestFineness;
    }

    // How the size follows the fineness between the last two stills, if they tell.
    std::optional<double> Slope() const {
        if (points_.size() < 2) return std::nullopt;
        const Point& a = points_[points_.size() - 1];
        const Point& b = points_[points_.size() - 2];
        const double span = std::log(a.fineness / b.fineness);
        if (std::abs(span) < 1e-6) return std::nullopt;
        const double slope = -(LogSize(a.still) - LogSize(b.still)) / span;
        if (!(slope > 0.02 && slope < 3.0)) return std::nullopt;
        return slope;
    }

    // How the error follows the size between the stills either side of the window.
    std::optional<double> ErrorSlope() const {
        if (!finestFitting_ || !coarsestTooLarge_) return std::nullopt;
        const EncodedStill& fits = points_[*finestFitting_].still;
        const EncodedStill& over = points_[*coarsestTooLarge_].still;
        const double span = LogSize(over) - LogSize(fits);
        if (span < 1e-6) return std::nullopt;
        return -(LogError(over) - LogError(fits)) / span;
    }

    // The logarithm of the error a still of exactly the window's size would have: between
    // the stills either side of it, or from the nearest with `errorSlope`.
    double ExpectedLogError(double errorSlope) const {
        const double window = std::log(static_cast<double>(limit_));
        if (finestFitting_ && coarsestTooLarge_) {
            const EncodedStill& fits = points_[*finestFitting_].still;
            const EncodedStill& over = points_[*coarsestTooLarge_].still;
            const double span = LogSize(over) - LogSize(fits);
            if (span > 1e-6) {
                const double along = (window - LogSize(fits)) / span;
                return LogError(fits) + along * (LogError(over) - LogError(fits));
            }
            return LogError(fits);
        }
        if (finestFitting_) {
            const EncodedStill& fits = points_[*finestFitting_].still;
            return LogError(fits) - errorSlope * (window - LogSize(fits));
        }
        if (coarsestTooLarge_) {
            const EncodedStill& over = points_[*coarsestTooLarge_].still;
            return LogError(over) + errorSlope * (LogSize(over) - window);
        }
        return std::numeric_limits<double>::infinity();
    }

  private:
    // Done when a still fills the window closely enough, or none can come closer.
    bool Settled() const {
        if (finestFitting_) {
            const Point& fits = points_[*finestFitting_];
            if (static_cast<double>(fits.still.stream.size()) >= kCloseEnough * limit_) return true;
            if (fits.fineness <= kFinestFineness) return true;
        }
        if (coarsestTooLarge_ &&
            points_[*coarsestTooLarge_].fineness >= CoarsestFineness(recipe_.shape)) {
            return true;
        }
        if (finestFitting_ && coarsestTooLarge_) {
            // Neighbouring finenesses that code alike leave nothing between them.
            const double fits = points_[*finestFitting_].fineness;
            const double over = points_[*coarsestTooLarge_].fineness;
            if (fits / over < 1.002) return true;
        }
        return false;
    }

    double NextFineness(double slope) const {
        const double aim = kAim * limit_;
        double next = 0;
        if (finestFitting_ && coarsestTooLarge_) {
            // Between the two stills either side of the window, as their sizes run.
            const Point& fits = points_[*finestFitting_];
            const Point& over = points_[*coarsestTooLarge_];
            const double low = std::log(over.fineness);
            const double high = std::log(fits.fineness);
            const double sizeSpan = LogSize(over.still) - LogSize(fits.still);
            double at = sizeSpan > 1e-9
                            ? low + (high - low) * (LogSize(over.still) - std::log(aim)) / sizeSpan
                            : (low + high) / 2;
            // Kept off the ends, so that a bent curve still narrows the bracket.
            at = std::clamp(at, low + 0.1 * (high - low), high - 0.1 * (high - low));
            next = std::exp(at);
        } else {
            const Point& last = points_.back();
            const double size = static_cast<double>(last.still.stream.size());
            const double k = Slope().value_or(slope);
            next = last.fineness * std::pow(size / aim, 1.0 / k);
            next = size <= limit_ ? std::min(next, last.fineness / 1.05)
                                  : std::max(next, last.fineness * 1.5);
        }
        return std::clamp(next, kFinestFineness, CoarsestFineness(recipe_.shape));
    }

    const YuvFrame& frame_;
    FitRecipe recipe_;
    std::uint32_t limit_;
    std::vector<Point> points_;
    std::optional<std::size_t> best_;
    std::optional<std::size_t> finestFitting_;
    std::optional<std::size_t> coarsestTooLarge_;
};

}  // namespace

double CoarsestFineness(MatrixShape shape) {
    return kClassicCoarsestFineness * LargestShapeEntry(MatrixShape::Default) /
           LargestShapeEntry(shape);
}

StillSettings SettingsAt(const FitRecipe& recipe, double fineness) {
    const IntraMatrix& shape = MatrixShapeOf(recipe.shape).entries;
    const double largest = LargestShapeEntry(recipe.shape) * fineness / 16.0;
    int quantiser = recipe.trellis ? NearestQuantiser(fineness / kTrellisEntry) : kFinestQuantiser;
    while (quantiser < kCoarsestQuantiser &&
           largest / kQuantiserScales[quantiser] > kLargestEntry) {
        ++quantiser;
    }
    const double scale = fineness / (16.0 * kQuantiserScales[quantiser]);
    StillSettings settings{quantiser, shape, recipe.dcPrecision, recipe.intraVlc, recipe.trellis};
    for (std::size_t i = 1; i < shape.size(); ++i) {
        settings.matrix[i] = static_cast<std::uint8_t>(
            std::clamp<long>(std::lround(shape[i] * scale), 1, kLargestEntry));
    }
    return settings;
}

FittedEncoding FitStill(const YuvFrame& frame, std::uint32_t limit) {
    std::vector<RecipeFill> fills;
    for (const FitRecipe& recipe : kFitRecipes) fills.emplace_back(frame, recipe, limit);

    RecipeFill& first = fills.front();
    first.Fill(kFirstFineness, kFirstSlope, kFirstSteps);
    if (first.RoomToSpare()) {
        // Every recipe at the finest finenesses: the best of them keeps the most.
        RunInParallel(fills.size(), [&](std::size_t i) {
            if (i != 0) fills[i].Encode(kFinestFineness);
            for (const double fineness : kFinerThanFinest) fills[i].Encode(fineness);
        });
    } else {
        const double start = first.Best() ? first.Best()->fineness : kFirstFineness;
        const double slope = first.Slope().value_or(kFirstSlope);
        RunInParallel(fills.size() - 1,
                      [&](std::size_t i) { fills[i + 1].Fill(start, slope, kOtherSteps); });
        // The recipes whose still of the window's size would come closest are filled closest.
        const double errorSlope = first.ErrorSlope().value_or(2.0 / slope);
        std::vector<std::size_t> order(fills.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return fills[a].ExpectedLogError(errorSlope) < fills[b].ExpectedLogError(errorSlope);
        });
        RunInParallel(std::min(kClosed, order.size()),
                      [&](std::size_t i) { fills[order[i]].Fill(start, slope, kClosingSteps); });
    }

    // Each recipe's best still, measured as a decoder shows it: the encoder's own
    // reconstruction rounds otherwise, by up to a dB at the finest finenesses.
    std::vector<std::optional<std::uint64_t>> shownError(fills.size());
    const auto measure = [&] {
        RunInParallel(fills.size(), [&](std::size_t i) {
            if (fills[i].Fits() && !shownError[i]) {
                shownError[i] =
                    SquaredError(frame, DecodeStillPlanes(fills[i].Best()->still.stream));
            }
        });
        std::optional<std::size_t> chosen;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            if (shownError[i] && (!chosen || *shownError[i] < *shownError[*chosen])) chosen = i;
        }
        return chosen;
    };
    std::optional<std::size_t> chosen = measure();
    if (!chosen) {
        // Nothing fitted on the way: the coarsest still of each recipe is the last chance.
        RunInParallel(fills.size(), [&](std::size_t i) {
            fills[i].Encode(CoarsestFineness(kFitRecipes[i].shape));
        });
        chosen = measure();
    }
    // A picture that needs a still coarser than the classic fit's coarsest one is refused,
    // as the classic fit refused it, when even that still does not fit.
    if (!chosen || fills[*chosen].Best()->fineness > kClassicCoarsestFineness) {
        const StillSettings classic{kCoarsestQuantiser};
        EncodedStill still = EncodeStill(frame, classic);
        if (still.stream.size() > limit) throw WrongSizeImage(still.stream.size(), limit);
        const std::uint64_t shown = SquaredError(frame, DecodeStillPlanes(still.stream));
        if (!chosen || shown < *shownError[*chosen]) {
            return {std::move(still), classic, MatrixShape::Default, 1.0, shown};
        }
    }
    const Point& best = *fills[*chosen].Best();
    return {best.still, best.settings, kFitRecipes[*chosen].shape,
            best.fineness / (16.0 * kQuantiserScales[best.settings.quantiser]),
            *shownError[*chosen]};
}

}  // namespace velmora::logo
