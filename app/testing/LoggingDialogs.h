// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialogs/Dialogs.h"

namespace velmora::app {

// The dialogs of the test-log switch: each one notes its text in the test log and is
// answered at once, as if the user had pressed OK, Cancel or closed the window.
//   "error: TEXT", "message: TEXT", "information: TEXT", "confirm: TEXT" (answered Cancel), "ask:
//   TEXT" (answered No, also with ticked lines), "warn: TEXT" (answered No), "open: TITLE"
//   (cancelled), "modal: OBJECT NAME" (closed)
class LoggingDialogs : public Dialogs {
  public:
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& text) override;
    Answer Confirm(QWidget* parent, const QString& text) override;
    bool Ask(QWidget* parent, const QString& text) override;
    bool Warn(QWidget* parent, const QString& text) override;
    bool AskWithTicks(QWidget* parent, const QString& text,
                      std::vector<TickedLine>& lines) override;
    bool Execute(QWidget* parent, OpenDialogState& dialog) override;
    bool ExecuteSave(QWidget* parent, OpenDialogState& dialog) override;
    void ShowModal(QDialog& window) override;
};

}  // namespace velmora::app
