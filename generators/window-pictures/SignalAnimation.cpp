// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/window-pictures/SignalAnimation.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

#include "app/resources/ResourceNames.h"

namespace velmora::resources {
namespace {

constexpr int kFrameDelayCentiseconds = 6;
constexpr int kWaveCount = 3;
constexpr qreal kTau = 2.0 * std::numbers::pi;

const QColor kSkyTop(0x0b, 0x16, 0x26);
const QColor kSkyBottom(0x1d, 0x35, 0x52);
const QPointF kSatellite(52.5, 6.5);
const QPointF kDish(11.5, 16.5);
constexpr qreal kFocusDistance = 6.5;
constexpr qreal kDishTiltDegrees = 40.0;
constexpr qreal kDishTilt = kDishTiltDegrees * std::numbers::pi / 180.0;
// Where the arm holds the receiver head: on the dish's tilted axis.
const QPointF kDishFocus(kDish.x() + kFocusDistance * std::sin(kDishTilt),
                         kDish.y() - kFocusDistance * std::cos(kDishTilt));

struct Star {
    QPointF at;
    qreal phase;  // fraction of the loop at which the star is brightest
};

constexpr std::array<Star, 7> kStars{{
    {{24.5, 3.5}, 0.00},
    {{33.5, 8.5}, 0.30},
    {{40.5, 2.5}, 0.55},
    {{29.5, 15.5}, 0.80},
    {{45.5, 14.5}, 0.15},
    {{58.5, 19.5}, 0.65},
    {{8.5, 3.5}, 0.40},
}};

constexpr QRgb kStarInk = 0xffffffff;
constexpr QRgb kWaveInk = 0xff62e3ff;
constexpr QRgb kDishInk = 0xffc9d6e3;
constexpr QRgb kDishBackInk = 0xff7d90a6;
constexpr QRgb kMetalInk = 0xff56687c;  // mast, arm, satellite boom
constexpr QRgb kGoldInk = 0xffe2b448;   // satellite body, receiver head
constexpr QRgb kPanelInk = 0xff3b74c8;
constexpr QRgb kLampInk = 0xff5cff72;

// The colours every frame is drawn with; every pixel, smoothed edges included, lies close
// to a mix of the sky and one of them.
constexpr std::array<QRgb, 8> kInkColours{kStarInk,  kWaveInk, kDishInk,  kDishBackInk,
                                          kMetalInk, kGoldInk, kPanelInk, kLampInk};
constexpr int kRampSteps = 28;

QColor Mix(const QColor& from, const QColor& to, qreal amount) {
    const auto channel = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

QColor SkyAt(int row) {
    return Mix(kSkyTop, kSkyBottom, row / qreal(kAnimationHeight - 1));
}

// One colour per sky row, then a ramp from the middle of the sky to each ink colour.
QList<QRgb> Palette() {
    QList<QRgb> palette;
    for (int row = 0; row < kAnimationHeight; ++row) palette << SkyAt(row).rgb();
    const QColor sky = SkyAt(kAnimationHeight / 2);
    for (const QRgb ink : kInkColours) {
        for (int step = 1; step <= kRampSteps; ++step) {
            palette << Mix(sky, QColor::fromRgb(ink), step / qreal(kRampSteps)).rgb();
        }
    }
    return palette;
}

void DrawSky(QPainter& p, qreal loop) {
    for (int row = 0; row < kAnimationHeight; ++row) {
        p.fillRect(0, row, kAnimationWidth, 1, SkyAt(row));
    }
    for (const Star& star : kStars) {
        const qreal glow = 0.5 + 0.5 * std::cos(kTau * (loop - star.phase));
        p.fillRect(QRectF(star.at.x() - 0.5, star.at.y() - 0.5, 1.0, 1.0),
                   Mix(SkyAt(int(star.at.y())), QColor::fromRgb(kStarInk), 0.25 + 0.75 * glow));
    }
}

void DrawSatellite(QPainter& p) {
    const QColor panel = QColor::fromRgb(kPanelInk);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(kSatellite.x() - 9.0, kSatellite.y() - 1.5, 6.0, 3.0), panel);
    p.fillRect(QRectF(kSatellite.x() + 3.0, kSatellite.y() - 1.5, 6.0, 3.0), panel);
    p.fillRect(QRectF(kSatellite.x() - 3.0, kSatellite.y() - 0.5, 6.0, 1.0),
               QColor::fromRgb(kMetalInk));
    p.setBrush(QColor::fromRgb(kGoldInk));
    p.drawRect(QRectF(kSatellite.x() - 2.0, kSatellite.y() - 2.0, 4.0, 4.0));
}

// The dish faces up and to the right, towards the satellite; the arm holds the receiver
// head at the focus, and the lamp sits on the mast.
void DrawDish(QPainter& p, qreal lamp) {
    const QColor metal = QColor::fromRgb(kMetalInk);
    p.setPen(QPen(metal, 1.6));
    p.drawLine(QPointF(8.5, 19.0), QPointF(8.5, 25.5));   // mast
    p.drawLine(QPointF(4.0, 26.0), QPointF(13.0, 26.0));  // foot

    p.save();
    p.translate(kDish);
    p.rotate(kDishTiltDegrees);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kDishBackInk));
    QPainterPath back;
    back.moveTo(-8.0, 0.0);
    back.cubicTo(-6.0, 6.5, 6.0, 6.5, 8.0, 0.0);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor::fromRgb(kDishInk));
    p.drawEllipse(QRectF(-8.0, -2.0, 16.0, 4.0));
    p.setPen(QPen(metal, 1.0));
    p.drawLine(QPointF(0.0, 0.0), QPointF(0.0, -kFocusDistance));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kGoldInk));
    p.drawRect(QRectF(-1.2, -kFocusDistance - 1.2, 2.4, 2.4));
    p.restore();

    p.setBrush(Mix(metal, QColor::fromRgb(kLampInk), lamp));
    p.drawEllipse(QPointF(8.5, 23.0), 1.4, 1.4);
}

// Waves leave the satellite as arcs, grow towards the dish and fade as they arrive.
void DrawWaves(QPainter& p, qreal loop) {
    const QLineF path(kSatellite, kDishFocus);
    const qreal heading = path.angle();  // degrees, counter-clockwise from east
    for (int wave = 0; wave < kWaveCount; ++wave) {
        const qreal travelled = std::fmod(loop + wave / qreal(kWaveCount), 1.0);
        const qreal radius = 4.0 + travelled * (path.length() - 4.0);
        const qreal strength = std::sin(std::numbers::pi * travelled);
        p.setPen(QPen(Mix(SkyAt(10), QColor::fromRgb(kWaveInk), strength), 1.3, Qt::SolidLine,
                      Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF circle(kSatellite.x() - radius, kSatellite.y() - radius, 2 * radius,
                            2 * radius);
        p.drawArc(circle, qRound((heading - 22.0) * 16), 44 * 16);
    }
}

// The lamp is brightest as a wave reaches the dish and dims until the next one.
qreal LampAt(qreal loop) {
    const qreal sinceArrival = std::fmod(loop * kWaveCount + 1.0, 1.0);
    return (1.0 - sinceArrival) * (1.0 - sinceArrival);
}

QImage DrawFrame(int frame) {
    const qreal loop = frame / qreal(kAnimationFrames);
    QImage picture(kAnimationWidth, kAnimationHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSky(painter, loop);
    DrawWaves(painter, loop);
    DrawSatellite(painter);
    DrawDish(painter, LampAt(loop));
    return picture;
}

}  // namespace

GifAnimation DrawSignalAnimation() {
    const QList<QRgb> palette = Palette();
    GifAnimation animation;
    animation.width = kAnimationWidth;
    animation.height = kAnimationHeight;
    animation.frameDelayCentiseconds = kFrameDelayCentiseconds;
    for (const QRgb colour : palette) {
        animation.palette.push_back({static_cast<std::uint8_t>(qRed(colour)),
                                     static_cast<std::uint8_t>(qGreen(colour)),
                                     static_cast<std::uint8_t>(qBlue(colour))});
    }
    for (int frame = 0; frame < kAnimationFrames; ++frame) {
        // Nearest palette colour, no dithering: dither noise would crawl from frame to frame.
        const QImage indexed =
            DrawFrame(frame).convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
        std::vector<std::uint8_t> indexes;
        indexes.reserve(static_cast<std::size_t>(kAnimationWidth) * kAnimationHeight);
        for (int y = 0; y < kAnimationHeight; ++y) {
            const uchar* row = indexed.constScanLine(y);
            indexes.insert(indexes.end(), row, row + kAnimationWidth);
        }
        animation.frames.push_back(std::move(indexes));
    }
    return animation;
}

}  // namespace velmora::resources
