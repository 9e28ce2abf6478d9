// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/window-pictures/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/resources/ResourceNames.h"
#include "common/Error.h"
#include "generators/window-pictures/PixelGlyphs.h"

namespace velmora::resources {
namespace {

// Paints a toolbar icon chosen by its index: the index selects a row of a constant table, and the
// row names the drawing to run and, for photos and disks, a letter and its colour. The drawings
// share one painter over a transparent image and use fixed coordinates on a 16-unit square, with
// later shapes covering earlier ones. They set the pen and brush they need themselves, so none
// depends on what an earlier one left behind. The finished picture is converted to plain ARGB32
// once the painter has ended.
enum class IconArt {
    Folder,
    Magnifier,
    Plus,
    Chip,
    Star,
    Check,
    Picture,
    Question,
    Photo,
    Disk,
    Window,
    Table
};

// The letter and colour are read only for Photo and Disk. Rows of those two kinds need a letter
// that DrawPixelGlyph knows, or drawing the icon throws.
struct ToolbarIconArt {
    IconArt art;
    char mark;  // pixel letter on the photo's badge or the disk's label, or 0
    QRgb markColour;
};

// Orange marks belong to the logo commands: the photos carry the picture slot they fill (1,
// 2), the disks the logo they write (1 boot logo, 2 radio logo, 3 radio background). Green
// marks the GUI disks with the layout they write: F for 0xF0000, A for 0xA0000.
constexpr QRgb kLogoMark = 0xffd9661c;
constexpr QRgb kGuiMark = 0xff2e8b3e;

// The position in this array is the icon index, which also selects the output file name, so moving
// a row changes which picture a file holds. Too many rows do not compile, but missing ones would
// be zero-filled and silently become folders.
constexpr std::array<ToolbarIconArt, kToolbarIconCount> kToolbarIcons{{
    {IconArt::Folder, 0, 0},
    {IconArt::Magnifier, 0, 0},
    {IconArt::Plus, 0, 0},
    {IconArt::Chip, 0, 0},
    {IconArt::Star, 0, 0},
    {IconArt::Check, 0, 0},
    {IconArt::Picture, 0, 0},
    {IconArt::Question, 0, 0},
    {IconArt::Photo, '1', kLogoMark},
    {IconArt::Photo, '2', kLogoMark},
    {IconArt::Disk, '1', kLogoMark},
    {IconArt::Disk, '2', kLogoMark},
    {IconArt::Disk, '3', kLogoMark},
    {IconArt::Disk, 'F', kGuiMark},
    {IconArt::Disk, 'A', kGuiMark},
    {IconArt::Window, 0, 0},
    {IconArt::Table, 0, 0},
}};

// One outline colour and a few fills keep the set coherent.
const QColor kOutline(0x1f, 0x2d, 0x3d);
const QColor kSteel(0x9a, 0xae, 0xc2);
const QColor kBlue(0x35, 0x7a, 0xc0);
const QColor kPaper(0xf4, 0xf7, 0xfa);
const QColor kPin(0xd2, 0xdb, 0xe4);

// A pen is centred on its path, so shapes outlined at the default width sit on half coordinates:
// an edge at 1.5 covers exactly 1 to 2 and stays sharp under antialiasing.
QPen Outline(qreal width = 1.0) {
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawFolder(QPainter& p) {
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.5);
    back.lineTo(6.0, 3.5);
    back.lineTo(7.5, 5.0);
    back.lineTo(13.5, 5.0);
    back.lineTo(13.5, 13.5);
    back.closeSubpath();
    p.setPen(Outline());
    p.setBrush(QColor(0xc9, 0x92, 0x2a));
    p.drawPath(back);
    // The flap shares the back's bottom corners, but its top edge is shifted to the right and lies
    // lower, which makes the folder look open.
    const QPointF flap[] = {{4.0, 7.5}, {15.0, 7.5}, {13.5, 13.5}, {1.5, 13.5}};
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawPolygon(flap, 4);
}

void DrawMagnifier(QPainter& p) {
    const QLineF handle(10.0, 10.0, 14.0, 14.0);
    // The handle is one line stroked twice: steel 1.6 wide over outline 3.4 wide leaves a dark rim
    // of 0.9 on each side. The lens comes last and covers the handle's inner end.
    p.setPen(QPen(kOutline, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handle);
    p.setPen(QPen(kSteel, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handle);
    p.setPen(Outline(1.4));
    p.setBrush(QColor(0xc8, 0xe4, 0xf8));
    p.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
}

void DrawPlus(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(QColor(0x3f, 0x9c, 0x4e));
    p.drawEllipse(QPointF(8.0, 8.0), 6.5, 6.5);
    p.fillRect(QRectF(4.5, 7.0, 7.0, 2.0), Qt::white);
    p.fillRect(QRectF(7.0, 4.5, 2.0, 7.0), Qt::white);
}

void DrawChip(QPainter& p) {
    p.setPen(Qt::NoPen);
    // The legs go first and reach under the body: the top ones span y 1 to 4 while the body's
    // outline begins at 3, so no gap shows between them.
    for (int at : {5, 7, 9}) {  // three legs on every side
        p.fillRect(at, 1, 2, 3, kPin);
        p.fillRect(at, 12, 2, 3, kPin);
        p.fillRect(1, at, 3, 2, kPin);
        p.fillRect(12, at, 3, 2, kPin);
    }
    p.setPen(Outline());
    p.setBrush(QColor(0x4d, 0x5b, 0x6e));
    p.drawRoundedRect(QRectF(3.5, 3.5, 9.0, 9.0), 1.0, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6c, 0xc4, 0xf0));
    p.drawEllipse(QPointF(6.0, 6.0), 1.1, 1.1);  // the pin-1 dot
}

void DrawStar(QPainter& p) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the tips and the notches. The -90 puts
        // the first tip at the top, as y grows downwards: i = 0 gives (8, 1.6). The centre lies at
        // 8.6 because the star reaches 7 up but only about 5.7 down.
        const qreal radius = i % 2 == 0 ? 7.0 : 3.0;
        const qreal angle = (i * 36.0 - 90.0) * std::numbers::pi / 180.0;
        star << QPointF(8.0 + radius * std::cos(angle), 8.6 + radius * std::sin(angle));
    }
    p.setPen(Outline());
    p.setBrush(QColor(0xf5, 0xc5, 0x18));
    p.drawPolygon(star);
}

void DrawCheck(QPainter& p) {
    const QPointF tick[] = {{2.5, 8.5}, {6.0, 12.0}, {13.5, 4.0}};
    // The same two-stroke outline as on the magnifier's handle: green 2 wide over dark 4 wide
    // leaves a rim of 1.
    p.setPen(QPen(kOutline, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(tick, 3);
    p.setPen(QPen(QColor(0x4c, 0xc0, 0x5c), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(tick, 3);
}

// A landscape picture in the given frame: sky, sun and a green hill.
void DrawLandscape(QPainter& p, const QRectF& frame) {
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(frame);
    // Half a unit of this inset is the inner half of the outline; the remaining unit stays paper
    // and forms the photo's white border.
    const QRectF view = frame.adjusted(1.5, 1.5, -1.5, -1.5);
    p.save();
    p.setClipRect(view);
    p.fillRect(view, QColor(0x7c, 0xbd, 0xec));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd2, 0x3c));
    p.drawEllipse(QPointF(view.right() - 2.5, view.top() + 2.5), 1.8, 1.8);
    p.setBrush(QColor(0x3a, 0x9a, 0x48));
    // The hill is an ellipse larger than the view, and only the clip gives it its shape. For the
    // photo's frame the view spans x 2 to 11 and y 3 to 10, while the ellipse spans x -1.75 to
    // 11.75 and y 7.5 to 17.5.
    p.drawEllipse(QPointF(view.left() + 3.0, view.bottom() + 2.5), view.width() * 0.75, 5.0);
    // This also lifts the clip, without which DrawPhoto's badge would be cut off at the view's
    // edge.
    p.restore();
}

void DrawPhoto(QPainter& p, char mark, const QColor& markColour) {
    DrawLandscape(p, QRectF(0.5, 1.5, 12.0, 10.0));
    p.setPen(QPen(Qt::white, 1.0));
    p.setBrush(markColour);
    // With half of its white ring outside the path, the badge ends at 11.5 + 4 + 0.5 = 16, the
    // very edge of the icon.
    p.drawEllipse(QPointF(11.5, 11.5), 4.0, 4.0);
    // A 3 x 5 letter placed at (10, 9) spans x 10 to 13 and y 9 to 14, which centres it on the
    // badge.
    DrawPixelGlyph(p, mark, 10, 9, Qt::white);
}

void DrawDisk(QPainter& p, char mark, const QColor& markColour) {
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kBlue);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(4.0, 2.0, 7.0, 4.0), kSteel);  // the shutter
    p.fillRect(QRectF(8.0, 2.5, 1.5, 3.0), kOutline);
    p.fillRect(QRectF(3.0, 8.0, 10.0, 6.0), kPaper);  // the label
    // The letter covers y 9 to 14: one row of paper stays free above it, and it ends on the
    // label's lower edge.
    DrawPixelGlyph(p, mark, 7, 9, markColour);
}

void DrawQuestion(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8.0, 8.0), 6.5, 6.5);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(5.8, 6.2);
    hook.cubicTo(5.8, 3.6, 10.4, 3.6, 10.4, 6.0);
    // The hook ends straight above the dot. Its round cap reaches down to 10.5 and the dot begins
    // at 10.9, so a narrow gap keeps them apart.
    hook.cubicTo(10.4, 7.6, 8.0, 7.8, 8.0, 9.6);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8.0, 12.0), 1.1, 1.1);
}

// A receiver menu in a window: title bar, and menu rows with the middle one selected.
void DrawWindow(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13.0, 11.0));
    p.setPen(Qt::NoPen);
    // The outline covers x 1 to 2 and 14 to 15, so a bar from 2 to 14 fills the window's inside
    // without painting over it.
    p.fillRect(QRectF(2.0, 3.0, 12.0, 2.5), kBlue);
    p.fillRect(QRectF(3.0, 7.0, 8.0, 1.0), kSteel);
    p.fillRect(QRectF(2.5, 8.5, 11.0, 2.0), QColor(0xf0, 0xa0, 0x28));
    p.fillRect(QRectF(3.0, 12.0, 6.0, 1.0), kSteel);
}

// A table of chunks: a head row, then rows, the second one flagged red as a bad CRC is.
void DrawTable(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13.0, 13.0));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(2.0, 2.0, 12.0, 3.0), kBlue);
    p.fillRect(QRectF(2.0, 8.5, 12.0, 2.0), QColor(0xd9, 0x3a, 0x2e));
    for (const qreal y : {6.0, 11.5}) p.fillRect(QRectF(3.0, y, 10.0, 1.5), kSteel);
    // Drawn last so that it cuts through the grey rows and the red one; it starts at 5, where the
    // head row ends.
    p.fillRect(QRectF(6.0, 5.0, 1.0, 9.5), kOutline);  // the column rule
}

}  // namespace

QImage DrawToolbarIcon(int iconIndex) {
    // The table lookup below does no range check of its own, so a bad index has to be stopped
    // here.
    if (iconIndex < 0 || iconIndex >= kToolbarIconCount) {
        throw Error("There is no toolbar icon " + std::to_string(iconIndex));
    }
    QImage icon(kToolbarIconSize, kToolbarIconSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const ToolbarIconArt& art = kToolbarIcons[iconIndex];
    const QColor markColour = QColor::fromRgb(art.markColour);
    // There is no default branch: a new IconArt value without a case would give an empty,
    // transparent icon.
    switch (art.art) {
        case IconArt::Folder:
            DrawFolder(painter);
            break;
        case IconArt::Magnifier:
            DrawMagnifier(painter);
            break;
        case IconArt::Plus:
            DrawPlus(painter);
            break;
        case IconArt::Chip:
            DrawChip(painter);
            break;
        case IconArt::Star:
            DrawStar(painter);
            break;
        case IconArt::Check:
            DrawCheck(painter);
            break;
        case IconArt::Picture:
            DrawLandscape(painter, QRectF(0.5, 2.5, 15.0, 11.0));
            break;
        case IconArt::Question:
            DrawQuestion(painter);
            break;
        case IconArt::Photo:
            DrawPhoto(painter, art.mark, markColour);
            break;
        case IconArt::Disk:
            DrawDisk(painter, art.mark, markColour);
            break;
        case IconArt::Window:
            DrawWindow(painter);
            break;
        case IconArt::Table:
            DrawTable(painter);
            break;
    }
    // Ended by hand, because the painter would otherwise still be active on the image while the
    // return expression converts it.
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace velmora::resources
