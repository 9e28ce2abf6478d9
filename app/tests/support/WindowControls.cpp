// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tests/support/WindowControls.h"

#include <QAction>
#include <stdexcept>
#include <string>

namespace velmora::app::testing {
namespace {

using brandgui::Brand;
using brandgui::Layout;

// Finds the window's widgets and actions by object name and throws when one is missing, so callers
// need no null test. Brand controls take two steps, first the layout's panel and then a child of
// it, because both panels use the same child names. The names built here must match those
// BrandPanel gives its controls, so DigiClass becomes digiClassRadio. LowerFirst needs a name of
// at least one character.
QString LowerFirst(std::string_view name) {
    QString text = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    text[0] = text[0].toLower();
    return text;
}

}  // namespace

QAction* ActionNamed(const MainWindow& window, const char* name) {
    auto* action = window.findChild<QAction*>(QLatin1String(name));
    if (action == nullptr) throw std::logic_error(std::string("no action named ") + name);
    return action;
}

WindowStatusBar* StatusBarOf(const MainWindow& window) {
    return Find<WindowStatusBar>(window, QStringLiteral("windowStatus"));
}

BrandPanel* BrandPanelOf(const MainWindow& window, Layout layout) {
    // A layout other than F0000 gives the A0000 panel.
    return Find<BrandPanel>(window, layout == Layout::F0000 ? QStringLiteral("brandPanelF0000")
                                                            : QStringLiteral("brandPanelA0000"));
}

QRadioButton* BrandRadio(const MainWindow& window, Layout layout, Brand brand) {
    // Throws for a brand that this layout's panel made no button for, even if the other panel has
    // one.
    return Find<QRadioButton>(*BrandPanelOf(window, layout),
                              LowerFirst(brandgui::NameOf(brand)) + QStringLiteral("Radio"));
}

QLabel* BrandPreview(const MainWindow& window, Layout layout, Brand brand) {
    return Find<QLabel>(*BrandPanelOf(window, layout),
                        LowerFirst(brandgui::NameOf(brand)) + QStringLiteral("Preview"));
}

LogoPanel* LogoFrame(const MainWindow& window) {
    return Find<LogoPanel>(window, QStringLiteral("logoFrame"));
}

ChunkTable* ChunkTableOf(const MainWindow& window) {
    return Find<ChunkTable>(window, QStringLiteral("chunkTable"));
}

QRect GeometryInWindow(const QWidget& control) {
    // The corner is mapped through all parents: a control at (10, 5) in a panel at (100, 50) gives
    // (110, 55).
    return {control.mapTo(control.window(), QPoint(0, 0)), control.size()};
}

QLabel* LogoPicture(const MainWindow& window) {
    return Find<QLabel>(window, QStringLiteral("logoPicture"));
}

QLabel* PicturePreview(const MainWindow& window, int slot) {
    // Slots are not range-checked: a value other than 1 gives the radio preview.
    return Find<QLabel>(window, slot == 1 ? QStringLiteral("bootPicturePreview")
                                          : QStringLiteral("radioPicturePreview"));
}

}  // namespace velmora::app::testing
