// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/FlatDrawing.h"

#include "generators/samples/pictures/SoftShapes.h"

namespace velmora::samples {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

constexpr Rgb kPaper{244, 236, 214};
constexpr Rgb kNavy{28, 52, 110};
constexpr Rgb kRed{214, 48, 49};
constexpr Rgb kYellow{250, 196, 40};
constexpr Rgb kGreen{40, 140, 80};
constexpr Rgb kOrange{240, 120, 40};
constexpr Rgb kInk{30, 30, 36};
constexpr Rgb kWhite{255, 255, 255};

void fill(Canvas& canvas, Rgb colour) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) canvas.blend(x, y, colour, 1.0);
    }
}

// A target on a square, upper left.
void paintTarget(Canvas& canvas) {
    PaintSharp(canvas, Box{96, 96, 416, 416, 0}, kNavy);
    PaintSharp(canvas, Disc{256, 256, 120}, kWhite);
    PaintSharp(canvas, Disc{256, 256, 80}, kRed);
    PaintSharp(canvas, Disc{256, 256, 36}, kWhite);
}

// Bands of ink and yellow, lower left, like a warning sign.
void paintBands(Canvas& canvas) {
    for (int band = 0; band < 5; ++band) {
        const double top = 480 + 40.0 * band;
        PaintSharp(canvas, Box{96, top, 416, top + 40, 0}, band % 2 == 0 ? kInk : kYellow);
    }
}

// A mountain of two peaks with a sun between them, upper right.
void paintMountains(Canvas& canvas) {
    PaintSharp(canvas, Disc{760, 150, 62}, kOrange);
    PaintSharp(canvas, Triangle{520, 430, 660, 170, 800, 430}, kGreen);
    PaintSharp(canvas, Triangle{640, 430, 840, 110, 960, 430}, kNavy);
    PaintSharp(canvas, Triangle{800, 174, 840, 110, 858.75, 160}, kWhite);  // snow on the peak
}

// A row of discs with a diagonal stripe pattern behind the lower right corner. The stripes
// start and end outside the picture, so their round pen ends never show.
void paintDiscsAndStripes(Canvas& canvas) {
    for (int stripe = 0; stripe < 5; ++stripe) {
        const double foot = 760 + 56.0 * stripe;
        PaintSharp(canvas, Stroke{foot, 820, foot + 300, 520, 12}, kRed);
    }
    const Rgb discs[] = {kOrange, kGreen, kRed};
    for (int disc = 0; disc < 3; ++disc) {
        PaintSharp(canvas, Disc{560 + 110.0 * disc, 560, 44}, discs[disc]);
    }
}

// A thin ink frame around it all.
void paintFrame(Canvas& canvas) {
    PaintSharp(canvas, Box{40, 40, kWidth - 40, 44, 0}, kInk);
    PaintSharp(canvas, Box{40, kHeight - 44, kWidth - 40, kHeight - 40, 0}, kInk);
    PaintSharp(canvas, Box{40, 40, 44, kHeight - 40, 0}, kInk);
    PaintSharp(canvas, Box{kWidth - 44, 40, kWidth - 40, kHeight - 40, 0}, kInk);
}

}  // namespace

Canvas DrawFlatDrawing() {
    Canvas canvas(kWidth, kHeight);
    fill(canvas, kPaper);
    paintDiscsAndStripes(canvas);
    paintTarget(canvas);
    paintBands(canvas);
    paintMountains(canvas);
    paintFrame(canvas);
    return canvas;
}

}  // namespace velmora::samples
