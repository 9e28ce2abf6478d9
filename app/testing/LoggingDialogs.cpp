// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/testing/LoggingDialogs.h"

#include <QDialog>

#include "app/testing/TestLog.h"

namespace velmora::app {

// Replaces the dialogs when nobody is at the screen: each method appends a prefix and its text to
// the test log and returns at once. Every question gets a declining answer, so callers take the
// path of a user who backs out.
void LoggingDialogs::ShowError(QWidget*, const QString& text) {
    AppendToTestLog(QStringLiteral("error: ") + text);
}

void LoggingDialogs::ShowMessage(QWidget*, const QString& text) {
    AppendToTestLog(QStringLiteral("message: ") + text);
}

void LoggingDialogs::ShowInformation(QWidget*, const QString& text) {
    AppendToTestLog(QStringLiteral("information: ") + text);
}

Dialogs::Answer LoggingDialogs::Confirm(QWidget*, const QString& text) {
    AppendToTestLog(QStringLiteral("confirm: ") + text);
    return Answer::Cancel;
}

bool LoggingDialogs::Ask(QWidget*, const QString& text) {
    AppendToTestLog(QStringLiteral("ask: ") + text);
    return false;
}

bool LoggingDialogs::Warn(QWidget*, const QString& text) {
    AppendToTestLog(QStringLiteral("warn: ") + text);
    return false;
}

// Shares the prefix of Ask, so the log does not tell the two apart; the ticked lines stay
// untouched.
bool LoggingDialogs::AskWithTicks(QWidget*, const QString& text, std::vector<TickedLine>&) {
    AppendToTestLog(QStringLiteral("ask: ") + text);
    return false;
}

// The dialog's FileName is left as it was; callers must go by the false result.
bool LoggingDialogs::Execute(QWidget*, OpenDialogState& dialog) {
    AppendToTestLog(QStringLiteral("open: ") + dialog.Title);
    return false;
}

bool LoggingDialogs::ExecuteSave(QWidget*, OpenDialogState& dialog) {
    AppendToTestLog(QStringLiteral("save: ") + dialog.Title);
    return false;
}

// The window is never run; one without an object name logs the bare prefix.
void LoggingDialogs::ShowModal(QDialog& window) {
    AppendToTestLog(QStringLiteral("modal: ") + window.objectName());
}

}  // namespace velmora::app
