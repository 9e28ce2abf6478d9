// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialogs/Dialogs.h"

namespace velmora::app {

// The dialogs a person sees: Qt's message boxes and file dialog.
class QtDialogs : public Dialogs {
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

// An open dialog's "description|pattern|description|pattern" filter in Qt's
// "description (pattern);;description (pattern)" form.
QString QtFileFilter(const QString& filter);

}  // namespace velmora::app
