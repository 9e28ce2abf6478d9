// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "app/window/Unit1.h"
#include "common/TableLookup.h"

namespace velmora::app {

// The two places a chosen picture waits for its logo: slot 1 for the boot logo, slot 2 for
// the radio logo and the radio background. Each has its file dialog, its path field and
// preview, and its encoder run with the two path fields that run reads.
struct PictureSlot {
    int number;
    TOpenDialog TForm1::*dialog;
    QLineEdit* TForm1::*pathField;
    QLabel* TForm1::*preview;
    QLabel* TForm1::*otherPreview;
    QLineEdit* TForm1::*encoderPicture;
    QLineEdit* TForm1::*encoderOutput;
    void (TForm1::*encoderRun)();
};

inline constexpr std::array<PictureSlot, 2> kPictureSlots{{
    {1, &TForm1::OpenDialog2, &TForm1::Edit2, &TForm1::Image15, &TForm1::Image14, &TForm1::Edit4,
     &TForm1::Edit5, &TForm1::BitBtn11Click},
    {2, &TForm1::OpenDialog3, &TForm1::Edit3, &TForm1::Image14, &TForm1::Image15, &TForm1::Edit7,
     &TForm1::Edit8, &TForm1::BitBtn12Click},
}};

constexpr const PictureSlot& SlotOf(int number) {
    return RowWhere(kPictureSlots, [=](const PictureSlot& row) { return row.number == number; });
}

}  // namespace velmora::app
