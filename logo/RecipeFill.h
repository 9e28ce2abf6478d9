// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "logo/StillEncoder.h"
#include "logo/StillFit.h"
#include "logo/YuvFrame.h"

namespace velmora::logo {

// One still a fill coded: its fineness, the still and the settings that coded it.
struct FitPoint {
    double fineness;
    EncodedStill still;
    StillSettings settings;
};

// One recipe's stills for a window of `limit` bytes, encoded one fineness after another
// towards the window's size, and what they tell of the still that would fill it. Not shared
// between threads: each fill runs on one thread at a time.
class RecipeFill {
  public:
    RecipeFill(const YuvFrame& frame, const FitRecipe& recipe, std::uint32_t limit)
        : frame_(frame), recipe_(recipe), limit_(limit) {}

    // The still of this recipe at `fineness` (kept within the recipe's range).
    FitPoint Code(double fineness, int threads) const;

    // Codes and keeps the still at `fineness`, unless one of it is kept already.
    void Encode(double fineness, int threads);

    // Keeps a still Code made (on another thread, say).
    void Add(FitPoint point);

    // Encodes up to `steps` stills, each where the ones so far say the window's size lies.
    void Fill(int steps, int threads, double slope);

    const FitRecipe& Recipe() const { return recipe_; }

    // The fitting still with the least error as the encoder tells it.
    std::optional<std::size_t> Best() const { return best_; }
    const FitPoint& At(std::size_t index) const { return points_[index]; }

    // A still of the finest fineness fits: the window is larger than the picture needs.
    bool RoomToSpare() const;

    // How the size follows the fineness between the stills either side of the window.
    std::optional<double> Slope() const;

    // How the error follows the size between the stills either side of the window.
    std::optional<double> ErrorSlope() const;

    // The logarithm of the error a still of exactly the window's size would have: between
    // the stills either side of it, or from the nearest with `errorSlope`.
    double ExpectedLogError(double errorSlope) const;

    // Where the window's size lies by the stills so far: between the two either side of it,
    // as their sizes run, or from the nearest with `slope`.
    double NextFineness(double slope) const;

    // Done when a still fills the window closely enough, or none can come closer.
    bool Settled() const;

  private:
    // The still whose size lies nearest the window's.
    const FitPoint& Nearest() const;

    const YuvFrame& frame_;
    FitRecipe recipe_;
    std::uint32_t limit_;
    std::vector<FitPoint> points_;
    std::optional<std::size_t> best_;
    std::optional<std::size_t> finestFitting_;
    std::optional<std::size_t> coarsestTooLarge_;
};

}  // namespace velmora::logo
