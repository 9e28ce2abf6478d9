// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include "app/window/WindowParts.h"

class QAction;

namespace velmora::app {

// Undo (Ctrl+Z) and redo (Ctrl+Shift+Z): the changes the window wrote into the open firmware
// file, taken back newest first and written again in turn, each after a question. The
// document's history enables the actions and names the change each takes.
class HistoryFeature : public QObject {
    Q_OBJECT

  public:
    HistoryFeature(const WindowParts& parts, QObject* parent);

    const QList<QAction*>& actions() const { return actions_; }

  private:
    // Ctrl+Z asks "Undo the last change?" and writes the file back as it was before the
    // newest change the window wrote, if the file is still what the window wrote; then the
    // view of the change shows it and the status bar says " Undone".
    void undoLastChange();
    // Ctrl+Shift+Z asks "Redo the change undone last?" and writes that change again, if the
    // file is still what the undo wrote; then says " Redone".
    void redoLastChange();

    WindowParts parts_;
    QList<QAction*> actions_;
};

}  // namespace velmora::app
