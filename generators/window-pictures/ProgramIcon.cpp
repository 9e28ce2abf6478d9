// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/window-pictures/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace velmora::resources {
namespace {

// Drawn on a 64-unit grid and scaled, so every size shows the same picture.
constexpr qreal kGrid = 64.0;

void DrawTile(QPainter& p) {
    QLinearGradient steel(0, 2, 0, 62);
    steel.setColorAt(0.0, QColor(0x3d, 0x63, 0x8f));
    steel.setColorAt(1.0, QColor(0x12, 0x24, 0x3b));
    p.setPen(QPen(QColor(0x0a, 0x15, 0x24), 1.5));
    p.setBrush(steel);
    p.drawRoundedRect(QRectF(2.75, 2.75, 58.5, 58.5), 12, 12);
}

void DrawWaves(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    const QPointF source(50, 14);
    for (int wave = 0; wave < 3; ++wave) {
        const qreal radius = 7.0 + wave * 7.0;
        p.setPen(QPen(QColor(0x6c, 0xe4, 0xff, 255 - wave * 60), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(source.x() - radius, source.y() - radius, 2 * radius, 2 * radius),
                  190 * 16, 70 * 16);
    }
}

// The dish faces up and to the right, where the waves come from: its back shell, the rim
// seen at a slant, and the arm that holds the receiver head at the focus.
void DrawDish(QPainter& p) {
    const QColor metal(0x2a, 0x37, 0x48);
    p.setPen(QPen(metal, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 46), QPointF(18, 55));  // mast
    p.drawLine(QPointF(10, 56), QPointF(26, 56));  // foot

    p.save();
    p.translate(24, 40);
    p.rotate(40);
    QLinearGradient shell(0, 0, 0, 11);
    shell.setColorAt(0.0, QColor(0x8d, 0xa2, 0xb8));
    shell.setColorAt(1.0, QColor(0x4d, 0x61, 0x78));
    QPainterPath back;
    back.moveTo(-18, 0);
    back.cubicTo(-14, 14, 14, 14, 18, 0);
    back.closeSubpath();
    p.setPen(QPen(metal, 1.5));
    p.setBrush(shell);
    p.drawPath(back);

    QRadialGradient shine(QPointF(-5, -1), 20);
    shine.setColorAt(0.0, QColor(0xfb, 0xfd, 0xff));
    shine.setColorAt(1.0, QColor(0xb4, 0xc4, 0xd6));
    p.setBrush(shine);
    p.drawEllipse(QRectF(-18, -5, 36, 10));

    p.setPen(QPen(metal, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(0, -15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xa6, 0x23));
    p.drawEllipse(QPointF(0, -16), 3.4, 3.4);  // receiver head
    p.restore();
}

}  // namespace

QImage DrawProgramIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);
    DrawTile(painter);
    DrawWaves(painter);
    DrawDish(painter);
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace velmora::resources
