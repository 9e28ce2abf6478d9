// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tests/support/WindowControls.h"

#include <QAction>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/chunks/ChunkTable.h"
#include "firmware/ChunkChain.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app::testing {
namespace {

using brandgui::Brand;
using brandgui::Layout;

// Finds the controls, actions and features of a main window for tests by Qt object name, and reads
// chunk rows back in a form tests can compare. The lookups go through Find or ActionNamed, which
// throw std::logic_error when nothing matches, so callers can use the result without a null check.
// Names of brand controls are built from the brand's own name with its first letter lowered, which
// needs a name of at least one character.
QString LowerFirst(std::string_view name) {
    QString text = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    text[0] = text[0].toLower();
    return text;
}

}  // namespace

// Dereferencing is sound here because Find throws instead of returning null; the same holds for
// the other features below.
LogoFeature& LogoCommands(const MainWindow& window) {
    return *Find<LogoFeature>(window, QStringLiteral("logoFeature"));
}

GuiFeature& GuiCommands(const MainWindow& window) {
    return *Find<GuiFeature>(window, QStringLiteral("guiFeature"));
}

ChunkFeature& ChunkCommands(const MainWindow& window) {
    return *Find<ChunkFeature>(window, QStringLiteral("chunkFeature"));
}

OpenFeature& OpenCommands(const MainWindow& window) {
    return *Find<OpenFeature>(window, QStringLiteral("openFeature"));
}

QAction* ActionNamed(const MainWindow& window, const char* name) {
    // findChild searches the whole tree below the window, so the action may belong to a feature
    // rather than to the window itself.
    auto* action = window.findChild<QAction*>(QLatin1String(name));
    if (action == nullptr) throw std::logic_error(std::string("no action named ") + name);
    return action;
}

WindowStatusBar* StatusBarOf(const MainWindow& window) {
    return Find<WindowStatusBar>(window, QStringLiteral("windowStatus"));
}

// Any layout other than F0000 gets the A0000 panel.
BrandPanel* BrandPanelOf(const MainWindow& window, Layout layout) {
    return Find<BrandPanel>(window, layout == Layout::F0000 ? QStringLiteral("brandPanelF0000")
                                                            : QStringLiteral("brandPanelA0000"));
}

QRadioButton* BrandRadio(const MainWindow& window, Layout layout, Brand brand) {
    // The search starts at the layout's panel, not at the window: the name carries no layout
    // ("Condor" would give "condorRadio"), so both panels can hold a radio button of the same
    // name.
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

std::vector<firmware::ChunkListingRow> ShownChunkRows(const ChunkTable& table) {
    const QAbstractItemModel& model = *table.model();
    // Sized up front so that cells can be assigned by index; a table without rows gives an empty
    // vector.
    std::vector<firmware::ChunkListingRow> rows(static_cast<std::size_t>(model.rowCount()));
    // A comparison's COMPARED column is none of the listing's.
    const int columns =
        std::min(model.columnCount(), static_cast<int>(firmware::kChunkListingColumns.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            // data() without a role gives the displayed text; a cell without an item reads as an
            // empty string.
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                model.index(row, column).data().toString().toStdString();
        }
    }
    return rows;
}

// Builds the rows from the file and not from the window, so a test can hold them against
// ShownChunkRows.
std::vector<firmware::ChunkListingRow> ListedChunkRows(const std::string& file) {
    std::vector<firmware::ChunkListingRow> rows;
    for (const firmware::ChunkEntry& entry : firmware::ChunkChain(firmware::ImageOfFile(file))) {
        rows.push_back(firmware::ChunkListingRowOf(entry));
    }
    return rows;
}

QRect GeometryInWindow(const QWidget& control) {
    // The position is relative to the top left corner of the control's top-level widget, whatever
    // the nesting between them.
    return {control.mapTo(control.window(), QPoint(0, 0)), control.size()};
}

QLabel* LogoPicture(const MainWindow& window) {
    return Find<QLabel>(window, QStringLiteral("logoPicture"));
}

// Slot 1 is the boot picture; any other number falls to the radio preview.
QLabel* PicturePreview(const MainWindow& window, int slot) {
    return Find<QLabel>(window, slot == 1 ? QStringLiteral("bootPicturePreview")
                                          : QStringLiteral("radioPicturePreview"));
}

}  // namespace velmora::app::testing
