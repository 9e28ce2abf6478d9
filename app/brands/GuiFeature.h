// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <array>

#include "app/dialogs/Dialogs.h"
#include "app/window/SaveTarget.h"
#include "app/window/WindowParts.h"
#include "brandgui/GuiKinds.h"

class QAction;
class QWidget;

namespace velmora::brandgui {
struct GuiChunk;
struct GuiPanels;
struct LibraryGui;
}  // namespace velmora::brandgui

namespace velmora::app {

class BrandPanel;
struct FileChange;
enum class ChangeStep;
enum class View;

// The GUI swap: Gui shows the brand panel of the image's layout with the installed brand
// chosen, the radio buttons choose a brand, and save installs the chosen brand's GUI into the
// firmware file, as velmora-cli's gui install does: the real one of the user's GUI library
// where it holds one, else, after a warning, the stand-in Velmora carries. Import GUI from a
// dump takes a receiver's real GUI into the library.
class GuiFeature : public QObject {
    Q_OBJECT

  public:
    GuiFeature(const WindowParts& parts, QObject* parent);

    // Both layouts' panels, in the same place: the 0xA0000 panel, made last, covers the
    // other when an image shows both.
    QWidget* view() const { return view_; }
    const QList<QAction*>& actions() const { return actions_; }
    // The layout whose GUI the save action writes, by the view or by a test.
    void offerSave(brandgui::Layout layout);
    SaveTarget offeredSave() const;

  private:
    void showBrandPanels();
    void save();
    void importGui();
    // Marks each brand whose real GUI the library holds.
    void markLibraryGuis();
    // What Gui shows of the image's GUI layouts.
    void paintPanels(const brandgui::GuiPanels& panels);
    // Writes a carried GUI, or the library's, into the firmware file, as velmora-cli's gui
    // install does.
    void installGui(const brandgui::GuiChunk& slot);
    void installLibraryGui(const brandgui::LibraryGui& gui);
    BrandPanel& panelOf(brandgui::Layout layout) const;
    void startOver();
    void viewSwitched(View view);
    void fileChanged(const FileChange& what, ChangeStep step);

    WindowParts parts_;
    QWidget* view_;
    std::array<BrandPanel*, 2> panels_;
    QList<QAction*> actions_;
    QAction* saveAction_;
    brandgui::Layout offeredLayout_ = brandgui::Layout::F0000;
    OpenDialogState importDialog_;
};

}  // namespace velmora::app
