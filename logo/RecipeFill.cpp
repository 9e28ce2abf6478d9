// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/RecipeFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::logo {
namespace {

// The fill aims just below the window and is content within its last 0.3 %.
constexpr double kAim = 0.9985;
// For a window of 32,572 bytes the aim is about 32,523, and a fitting still of 32,475 bytes or
// more ends the search.
constexpr double kCloseEnough = 0.997;

// An error of 0 is counted as 1, because the logarithm of 0 is not finite.
double LogError(const EncodedStill& still) {
    return std::log(static_cast<double>(std::max<std::uint64_t>(still.squaredError, 1)));
}

double LogSize(const EncodedStill& still) {
    return std::log(static_cast<double>(still.stream.size()));
}

}  // namespace

// Leaves the collected points untouched; the result counts for the search only once Add has taken
// it. The point carries the fineness after clamping, not the one asked for.
FitPoint RecipeFill::Code(double fineness, int threads) const {
    fineness = std::min(fineness, CoarsestFineness(recipe_.shape));
    const StillSettings settings = SettingsAt(recipe_, fineness);
    return {fineness, EncodeStill(frame_, settings, threads), settings};
}

void RecipeFill::Encode(double fineness, int threads) {
    const double within = std::min(fineness, CoarsestFineness(recipe_.shape));
    // Compared after clamping, so requests beyond the coarsest fineness meet in one value and are
    // encoded once.
    for (const FitPoint& point : points_) {
        if (point.fineness == within) return;
    }
    Add(Code(within, threads));
}

void RecipeFill::Add(FitPoint point) {
    const double fineness = point.fineness;
    const std::size_t size = point.still.stream.size();
    // A larger fineness value means a coarser still. The bracket is therefore the lowest value
    // that fits and the highest that does not, while the best still is chosen by its error alone.
    // All three are kept as indices, which stay valid when the vector grows, and are taken before
    // the point is appended.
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

void RecipeFill::Fill(int steps, int threads, double slope) {
    // Needs at least one point already added, since NextFineness starts from the nearest one. A
    // step whose fineness is already known still counts.
    for (int step = 0; step < steps && !Settled(); ++step) Encode(NextFineness(slope), threads);
}

bool RecipeFill::RoomToSpare() const {
    return finestFitting_ && points_[*finestFitting_].fineness <= kFinestFineness;
}

std::optional<double> RecipeFill::Slope() const {
    if (!finestFitting_ || !coarsestTooLarge_) return std::nullopt;
    const FitPoint& fits = points_[*finestFitting_];
    const FitPoint& over = points_[*coarsestTooLarge_];
    // How fast the size falls as fineness rises, both in logarithms: 33,000 bytes at 2.0 and
    // 30,000 at 2.2 give ln 1.1 / ln 1.1 = 1.
    const double slope =
        (LogSize(over.still) - LogSize(fits.still)) / std::log(fits.fineness / over.fineness);
    // Written as a negated range so that a NaN, from two equal sizes at equal finenesses, is
    // refused too.
    if (!(slope > 0.02 && slope < 3.0)) return std::nullopt;
    return slope;
}

std::optional<double> RecipeFill::ErrorSlope() const {
    if (!finestFitting_ || !coarsestTooLarge_) return std::nullopt;
    const EncodedStill& fits = points_[*finestFitting_].still;
    const EncodedStill& over = points_[*coarsestTooLarge_].still;
    const double span = LogSize(over) - LogSize(fits);
    if (span < 1e-6) return std::nullopt;
    // Negated because the error normally falls as the size grows, which makes the usual slope
    // positive.
    const double slope = -(LogError(over) - LogError(fits)) / span;
    if (!(slope > 0.1 && slope < 30.0)) return std::nullopt;
    return slope;
}

double RecipeFill::ExpectedLogError(double errorSlope) const {
    const double window = std::log(static_cast<double>(limit_));
    if (finestFitting_ && coarsestTooLarge_) {
        const EncodedStill& fits = points_[*finestFitting_].still;
        const EncodedStill& over = points_[*coarsestTooLarge_].still;
        const double span = LogSize(over) - LogSize(fits);
        if (span < 1e-6) return LogError(fits);
        // Reads the error at exactly the window's size off the straight line between the two
        // bracket points, in logarithms.
        return LogError(fits) + (window - LogSize(fits)) / span * (LogError(over) - LogError(fits));
    }
    if (finestFitting_) {
        const EncodedStill& fits = points_[*finestFitting_].still;
        // With one side known, the given slope extends the line: at slope 2, a still 0.05 below
        // the window in log size is expected to gain 0.1 in log error.
        return LogError(fits) - errorSlope * (window - LogSize(fits));
    }
    if (coarsestTooLarge_) {
        const EncodedStill& over = points_[*coarsestTooLarge_].still;
        return LogError(over) + errorSlope * (LogSize(over) - window);
    }
    // Without a point there is nothing to estimate from, and infinity compares worse than any
    // finite estimate.
    return std::numeric_limits<double>::infinity();
}

double RecipeFill::NextFineness(double slope) const {
    const double aim = kAim * limit_;
    double next = 0;
    if (finestFitting_ && coarsestTooLarge_) {
        const FitPoint& fits = points_[*finestFitting_];
        const FitPoint& over = points_[*coarsestTooLarge_];
        const double low = std::log(over.fineness);
        const double high = std::log(fits.fineness);
        const double sizeSpan = LogSize(over.still) - LogSize(fits.still);
        // Interpolates the log fineness at which the size would meet the aim; sizes too close to
        // divide by give the middle instead.
        double at = sizeSpan > 1e-9
                        ? low + (high - low) * (LogSize(over.still) - std::log(aim)) / sizeSpan
                        : (low + high) / 2;
        // Kept off the ends, so that a bent curve still narrows the bracket.
        at = std::clamp(at, low + 0.05 * (high - low), high - 0.05 * (high - low));
        next = std::exp(at);
    } else {
        const FitPoint& nearest = Nearest();
        const double size = static_cast<double>(nearest.still.stream.size());
        // Assumes size falls as fineness to the power of -slope: at twice the aimed size, slope 1
        // doubles the fineness and slope 0.5 quadruples it.
        next = nearest.fineness * std::pow(size / aim, 1.0 / slope);
    }
    return std::clamp(next, kFinestFineness, CoarsestFineness(recipe_.shape));
}

bool RecipeFill::Settled() const {
    if (finestFitting_) {
        const FitPoint& fits = points_[*finestFitting_];
        if (static_cast<double>(fits.still.stream.size()) >= kCloseEnough * limit_) return true;
        if (fits.fineness <= kFinestFineness) return true;
    }
    // Even the coarsest still is too large, so no further step can fit.
    if (coarsestTooLarge_ &&
        points_[*coarsestTooLarge_].fineness >= CoarsestFineness(recipe_.shape)) {
        return true;
    }
    if (finestFitting_ && coarsestTooLarge_) {
        // Neighbouring finenesses that code alike leave nothing between them.
        if (points_[*finestFitting_].fineness / points_[*coarsestTooLarge_].fineness < 1.001) {
            return true;
        }
    }
    return false;
}

// Distance is taken in logarithms, so half the window is as far off as twice the window. The list
// must not be empty, as the result is dereferenced.
const FitPoint& RecipeFill::Nearest() const {
    const double window = std::log(static_cast<double>(limit_));
    return *std::min_element(
        points_.begin(), points_.end(), [&](const FitPoint& a, const FitPoint& b) {
            return std::abs(LogSize(a.still) - window) < std::abs(LogSize(b.still) - window);
        });
}

}  // namespace velmora::logo
