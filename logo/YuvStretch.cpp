// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/YuvStretch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/Error.h"
#include "logo/PictureStretch.h"
#include "logo/StretchPicture.h"

namespace velmora::logo {
namespace {

constexpr int kRgbComponents = 3;
constexpr int kDifferences = 2;  // Cb, Cr

// Studio range: luma 16..235 (219 steps), colour differences centred on 128 with 224 steps.
constexpr float kLumaFloor = 16.0f, kLumaCeiling = 235.0f;
constexpr float kDifferenceFloor = 16.0f, kDifferenceCeiling = 240.0f;

// Stretches luma and colour differences as the rows come, each plane to its own size.
class YuvStretchRows : public PictureRows {
  public:
    explicit YuvStretchRows(FrameSize frame) : frame_(frame) {}

    void Start(int width, int height) override {
        luma_.emplace(width, height, frame_.width, frame_.height, StretchFilter::Lanczos3, 1);
        differences_.emplace(width, height, frame_.width / 2, frame_.height / 2,
                             StretchFilter::Lanczos3, kDifferences);
        lumaRow_.resize(static_cast<std::size_t>(width));
        differenceRow_.resize(static_cast<std::size_t>(width) * kDifferences);
    }

    // BT.601: Y = 0.299 R + 0.587 G + 0.114 B, Cb and Cr the scaled differences of blue and
    // red from it; full range 0..255 mapped into studio range.
    void AddRow(std::span<const std::uint8_t> rgb) override {
        for (std::size_t x = 0; x < lumaRow_.size(); ++x) {
            const float r = rgb[x * kRgbComponents];
            const float g = rgb[x * kRgbComponents + 1];
            const float b = rgb[x * kRgbComponents + 2];
            const float y = 0.299f * r + 0.587f * g + 0.114f * b;
            lumaRow_[x] = 16.0f + y * (219.0f / 255.0f);
            differenceRow_[x * kDifferences] =
                128.0f + (b - y) * (0.5f / 0.886f) * (224.0f / 255.0f);
            differenceRow_[x * kDifferences + 1] =
                128.0f + (r - y) * (0.5f / 0.701f) * (224.0f / 255.0f);
        }
        luma_->AddRow(std::span<const float>(lumaRow_));
        differences_->AddRow(std::span<const float>(differenceRow_));
    }

    YuvFrame Frame() const {
        YuvFrame frame{frame_, {}, {}, {}};
        const std::vector<float>& luma = luma_->FrameSamples();
        frame.luma.resize(luma.size());
        std::transform(luma.begin(), luma.end(), frame.luma.begin(),
                       [](float sample) { return Rounded(sample, kLumaFloor, kLumaCeiling); });
        const std::vector<float>& differences = differences_->FrameSamples();
        frame.blue.resize(differences.size() / kDifferences);
        frame.red.resize(frame.blue.size());
        for (std::size_t i = 0; i < frame.blue.size(); ++i) {
            frame.blue[i] =
                Rounded(differences[i * kDifferences], kDifferenceFloor, kDifferenceCeiling);
            frame.red[i] =
                Rounded(differences[i * kDifferences + 1], kDifferenceFloor, kDifferenceCeiling);
        }
        return frame;
    }

  private:
    // The filter's overshoot at sharp edges is no colour of the picture: it is cut off at
    // the range's ends.
    static std::uint8_t Rounded(float sample, float floor, float ceiling) {
        return static_cast<std::uint8_t>(std::clamp(sample, floor, ceiling) + 0.5f);
    }

    FrameSize frame_;
    std::optional<PictureStretch> luma_;
    std::optional<PictureStretch> differences_;
    std::vector<float> lumaRow_;
    std::vector<float> differenceRow_;
};

}  // namespace

YuvFrame StretchToYuvFrame(const PictureFile& pictureFile, FrameSize frame) {
    CheckFrame(pictureFile.name, frame);
    if (frame.width % 2 != 0 || frame.height % 2 != 0) {
        throw Error("Cannot stretch " + pictureFile.name + " to " + std::to_string(frame.width) +
                    " x " + std::to_string(frame.height) +
                    " pixels for a still: both sides must be even");
    }
    YuvStretchRows stretched(frame);
    ReadPictureRows(pictureFile, {frame.width * 2, frame.height * 2}, stretched);
    return stretched.Frame();
}

}  // namespace velmora::logo
