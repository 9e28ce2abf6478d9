// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

class QDialog;
class QWidget;

namespace velmora::app {

// An open dialog as the window keeps it between two uses: its title, its filter in the
// "description|pattern" form ("Firmware|*.bin"), the file chosen last and the folder it opens
// in while no file has been chosen yet.
struct OpenDialogState {
    QString Title;
    QString Filter;
    QString FileName;
    QString InitialDir;
};

// Where the dialog opens: at the file chosen last, else in InitialDir. An empty text opens it
// in the working folder.
inline QString StartPath(const OpenDialogState& dialog) {
    return dialog.FileName.isEmpty() ? dialog.InitialDir : dialog.FileName;
}

// One line of a box the user ticks lines in: its text and whether it is ticked.
struct TickedLine {
    QString text;
    bool ticked = true;
};

// Everything the window shows and waits on: message boxes, the confirmation, file-open
// dialogs and modal windows. The program shows real ones; tests put in a scripted one and
// read what was shown.
class Dialogs {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;

    // An error box with one OK button.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A plain message box with one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // An information box with one OK button.
    virtual void ShowInformation(QWidget* parent, const QString& text) = 0;
    // A question with the buttons Yes, No and Cancel; Yes is the default button (Return),
    // Escape and closing the box answer Cancel.
    virtual Answer Confirm(QWidget* parent, const QString& text) = 0;
    // A question with the buttons Yes and No; true for Yes, the default button (Return).
    // Escape and closing the box answer No.
    virtual bool Ask(QWidget* parent, const QString& text) = 0;
    // A warning with the buttons Yes and No, where No is the default button (Return): for a
    // step the user should not take without reading. Escape and closing the box answer No.
    virtual bool Warn(QWidget* parent, const QString& text) = 0;
    // A question over lines the user may tick or untick, with the buttons Yes and No (Yes
    // the default); on Yes the lines' ticks are what the user left and true is returned.
    // Escape and closing the box answer No and change nothing.
    virtual bool AskWithTicks(QWidget* parent, const QString& text,
                              std::vector<TickedLine>& lines) = 0;
    // Shows the open dialog; when the user confirms a file, it becomes dialog.FileName and
    // true is returned. A cancelled dialog changes nothing.
    virtual bool Execute(QWidget* parent, OpenDialogState& dialog) = 0;
    // Shows the save dialog, opening at dialog.FileName (the name proposed); when the user
    // confirms a name, it becomes dialog.FileName and true is returned. A cancelled dialog
    // changes nothing.
    virtual bool ExecuteSave(QWidget* parent, OpenDialogState& dialog) = 0;
    // Shows the window modally and returns when it has been closed.
    virtual void ShowModal(QDialog& window) = 0;
};

}  // namespace velmora::app
