// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/FittedTextPanel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace velmora::app {
namespace {

// Draws a label's text on one line in a font shrunk to the panel's width, and offers it as a
// tooltip when it still does not fit. Painting and the tooltip test share ShownText, TextRect and
// FittedFont, so what is measured is what is drawn. Nothing is cached, so a resize or new text
// needs no extra step.
int TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

}  // namespace

FittedTextPanel::FittedTextPanel(QWidget* parent) : QLabel(parent) {}

QRect FittedTextPanel::TextRect() const {
    // The room QLabel leaves a framed text: half an 'x' on either side.
    const int indent = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // With an 'x' 7 pixels wide and a margin of 2, the indent is 3 and each side loses 5.
    return contentsRect().adjusted(indent + margin(), margin(), -indent - margin(), -margin());
}

QString FittedTextPanel::ShownText() const {
    // Without a zero character indexOf gives -1, and left(-1) returns the whole text.
    return text().left(text().indexOf(QChar(0)));
}

QFont FittedTextPanel::FittedFont() const {
    QFont fitted = font();
    const int room = TextRect().width();
    // A font set in points reports a pixel size of -1, so the resolved size is used.
    int size = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontInfo(fitted).pixelSize();
    fitted.setPixelSize(size);
    while (size > kSmallestPixelSize && TextWidth(fitted, ShownText()) > room) {
        fitted.setPixelSize(--size);
    }
    return fitted;
}

bool FittedTextPanel::ShowsWholeText() const {
    return TextWidth(FittedFont(), ShownText()) <= TextRect().width();
}

void FittedTextPanel::paintEvent(QPaintEvent* event) {
    // Calling QFrame's version skips QLabel's own text drawing, which would paint the text twice.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(FittedFont());
    style()->drawItemText(&painter, TextRect(), int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

bool FittedTextPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (ShowsWholeText()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), ShownText(), this);
        }
        return true;
    }
    return QLabel::event(event);
}

}  // namespace velmora::app
