// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainter>

namespace velmora::resources {

// Draws one 3 x 5 pixel letter with its top-left pixel at (left, top): at 16 pixels a
// drawn font blurs, a pixel letter stays sharp. Letters: 1, 2, 3, A, F.
void DrawPixelGlyph(QPainter& painter, char glyph, int left, int top, const QColor& colour);

}  // namespace velmora::resources
