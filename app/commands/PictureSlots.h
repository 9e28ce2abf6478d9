// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "app/window/Unit1.h"
#include "common/TableLookup.h"

namespace velmora::app {

// The two places a chosen picture waits for its logo: slot 1 for the boot logo, slot 2 for
// the radio logo and the radio background. Each has its file dialog and its preview.
struct PictureSlot {
    int number;
    TOpenDialog TForm1::*dialog;
    QLabel* TForm1::*preview;
    QLabel* TForm1::*otherPreview;
};

inline constexpr std::array<PictureSlot, 2> kPictureSlots{{
    {1, &TForm1::OpenDialog2, &TForm1::Image15, &TForm1::Image14},
    {2, &TForm1::OpenDialog3, &TForm1::Image14, &TForm1::Image15},
}};

constexpr const PictureSlot& SlotOf(int number) {
    return RowWhere(kPictureSlots, [=](const PictureSlot& row) { return row.number == number; });
}

}  // namespace velmora::app
