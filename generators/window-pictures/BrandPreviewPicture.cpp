// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/window-pictures/BrandPreviewPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>

#include "common/Error.h"

namespace velmora::resources {
namespace {

// Paints a small imitation of a receiver menu into an image, using fixed texts and one colour
// scheme per brand. DrawBrandPreview looks up the scheme and fills the background, then passes the
// same painter to the title, row and footer steps. The background must come first, because the
// others paint over it and the footer's strip is translucent. Title and footer have fixed pixel
// heights, and the rows share what is left between them.
struct MenuScheme {
    brandgui::Brand brand;
    QRgb titleTop, titleBottom;
    QRgb bodyTop, bodyBottom;
    QRgb text;
    QRgb highlight, highlightText;
    // Zero-based index into kMenuRows, so it must stay between 0 and 4 for a row to be
    // highlighted.
    int selectedRow;
    bool centredTitle;
    qreal highlightRadius;
};

constexpr std::array<MenuScheme, 5> kMenuSchemes{{
    {brandgui::Brand::Condor, 0xffa52222, 0xff5c0f0f, 0xff2c313c, 0xff171a21, 0xffe6e9ee,
     0xfff2a623, 0xff1a1208, 0, false, 3.0},
    {brandgui::Brand::DigiClass, 0xff2a6fd0, 0xff0d3a80, 0xff11274d, 0xff07122a, 0xffd8e6fa,
     0xff3cc6ee, 0xff06202c, 2, false, 0.0},
    {brandgui::Brand::Fte, 0xff38a046, 0xff185a22, 0xff1f2d24, 0xff0f1913, 0xffdfeee2, 0xffcde34a,
     0xff17200a, 1, true, 6.0},
    {brandgui::Brand::Starsat, 0xff7b3ab8, 0xff3e1766, 0xff281c38, 0xff130d1d, 0xffece0f8,
     0xffe2559f, 0xffffffff, 3, false, 6.0},
    {brandgui::Brand::Starnet, 0xff14909a, 0xff09484e, 0xff10292d, 0xff071518, 0xffd9f1f2,
     0xfff27c34, 0xffffffff, 4, true, 2.0},
}};

constexpr std::array<std::string_view, 5> kMenuRows{
    "Installation", "Channel Manager", "System Setup", "Tools", "Information",
};

// The red, green, yellow and blue keys of the remote control.
constexpr std::array<QRgb, 4> kRemoteKeys{0xffd63a3a, 0xff3fae49, 0xffe8c92e, 0xff3b6fd6};

constexpr int kTitleHeight = 22;
constexpr int kFooterHeight = 14;

// Throws for a brand without a scheme. The reference points into the constant table, so it stays
// valid.
const MenuScheme& SchemeOf(brandgui::Brand brand) {
    const auto found = std::find_if(kMenuSchemes.begin(), kMenuSchemes.end(),
                                    [brand](const MenuScheme& s) { return s.brand == brand; });
    if (found == kMenuSchemes.end()) throw Error("No menu colours for this brand");
    return *found;
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont MenuFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);  // any sans font serves where DejaVu is missing
    // Sized in pixels, not points, so the text fits the fixed pixel layout whatever the screen
    // resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The gradient runs between painter coordinates, not relative to the filled shape, so top and
// bottom must match the area being filled.
QLinearGradient Vertical(qreal top, qreal bottom, QRgb from, QRgb to) {
    QLinearGradient gradient(0.0, top, 0.0, bottom);
    gradient.setColorAt(0.0, QColor::fromRgb(from));
    gradient.setColorAt(1.0, QColor::fromRgb(to));
    return gradient;
}

void DrawTitle(QPainter& p, const BrandPreview& preview, const MenuScheme& scheme) {
    const QRectF bar(0, 0, preview.width, kTitleHeight);
    p.fillRect(bar, Vertical(0, kTitleHeight, scheme.titleTop, scheme.titleBottom));
    p.fillRect(QRectF(0, kTitleHeight, preview.width, 1), QColor::fromRgb(scheme.highlight));

    p.setFont(MenuFont(13, true));
    p.setPen(Qt::white);
    const int flags = Qt::AlignVCenter | (scheme.centredTitle ? Qt::AlignHCenter : Qt::AlignLeft);
    // Equal margins on both sides keep a centred title in the middle of the bar.
    p.drawText(bar.adjusted(8, 0, -8, 0), flags, ToQString(brandgui::NameOf(preview.brand)));

    p.setFont(MenuFont(9, false));
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(bar.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("20:45"));
}

void DrawRows(QPainter& p, const BrandPreview& preview, const MenuScheme& scheme) {
    const qreal top = kTitleHeight + 4;
    // For a height of 142 the rows get 142 - 14 - 26 - 2 = 100 pixels, 20 each. Each band is a
    // pixel shorter, so the last ends at 125, above the footer at 128.
    const qreal rowHeight =
        (preview.height - kFooterHeight - top - 2) / static_cast<qreal>(kMenuRows.size());
    p.setFont(MenuFont(10, false));
    for (int row = 0; row < static_cast<int>(kMenuRows.size()); ++row) {
        const QRectF band(6, top + row * rowHeight, preview.width - 12, rowHeight - 1);
        const bool selected = row == scheme.selectedRow;
        QColor ink = QColor::fromRgb(selected ? scheme.highlightText : scheme.text);
        if (selected) {
            // Without this the band would be outlined with the pen left from earlier text.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(scheme.highlight));
            p.drawRoundedRect(band, scheme.highlightRadius, scheme.highlightRadius);
        }
        // On the selected row the marker takes the text colour, since the highlight colour would
        // vanish against the band.
        p.fillRect(QRectF(band.left() + 5, band.center().y() - 2, 4, 4),
                   selected ? ink : QColor::fromRgb(scheme.highlight));
        // Also brings back a pen after NoPen, without which the text would not appear.
        p.setPen(ink);
        p.drawText(band.adjusted(15, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::number(row + 1) + QStringLiteral("  ") + ToQString(kMenuRows[row]));
        if (selected) {
            p.drawText(band.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
                       QStringLiteral("\u25B8"));
        }
    }
}

void DrawFooter(QPainter& p, const BrandPreview& preview, const MenuScheme& scheme) {
    const qreal top = preview.height - kFooterHeight;
    p.fillRect(QRectF(0, top, preview.width, kFooterHeight), QColor(0, 0, 0, 90));
    p.setPen(Qt::NoPen);
    for (int key = 0; key < static_cast<int>(kRemoteKeys.size()); ++key) {
        p.setBrush(QColor::fromRgb(kRemoteKeys[key]));
        // The keys start at x = 8, 28, 48 and 68, with 6 pixels between them.
        p.drawRoundedRect(QRectF(8 + key * 20.0, top + 4, 14, 6), 3, 3);
    }
    p.setFont(MenuFont(9, false));
    p.setPen(QColor::fromRgb(scheme.text));
    p.drawText(QRectF(0, top, preview.width - 6, kFooterHeight), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("OK  Select    EXIT"));
}

}  // namespace

QImage DrawBrandPreview(const BrandPreview& preview) {
    const MenuScheme& scheme = SchemeOf(preview.brand);
    QImage picture(preview.width, preview.height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A new QImage has undefined pixels, so this fill must cover the whole picture.
    painter.fillRect(picture.rect(),
                     Vertical(0, preview.height, scheme.bodyTop, scheme.bodyBottom));
    DrawTitle(painter, preview, scheme);
    DrawRows(painter, preview, scheme);
    DrawFooter(painter, preview, scheme);
    return picture;
}

}  // namespace velmora::resources
