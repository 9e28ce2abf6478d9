// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace velmora::logo {

// Takes a picture's pixels as its decoder hands them over: first its size, then its rows
// from the top, three bytes (red, green, blue) a pixel. The stretches are such takers, so
// that no picture is ever held whole.
class PictureRows {
  public:
    virtual ~PictureRows() = default;
    virtual void Start(int width, int height) = 0;
    virtual void AddRow(std::span<const std::uint8_t> rgb) = 0;
};

}  // namespace velmora::logo
