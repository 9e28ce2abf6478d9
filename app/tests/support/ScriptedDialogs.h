// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/dialogs/Dialogs.h"

namespace velmora::app::testing {

// Dialogs that answer from a script and keep what the window showed. A dialog the script
// has no answer for fails the test.
class ScriptedDialogs : public Dialogs {
  public:
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& text) override;
    Answer Confirm(QWidget* parent, const QString& text) override;
    // Answered from confirmAnswers too: Yes is yes, anything else no.
    bool Ask(QWidget* parent, const QString& text) override;
    bool Warn(QWidget* parent, const QString& text) override;
    bool AskWithTicks(QWidget* parent, const QString& text,
                      std::vector<TickedLine>& lines) override;
    bool Execute(QWidget* parent, OpenDialogState& dialog) override;
    bool ExecuteSave(QWidget* parent, OpenDialogState& dialog) override;
    void ShowModal(QDialog& window) override;

    // Answers to the open dialogs, in turn: a file name, or none for Cancel.
    std::deque<std::optional<QString>> fileChoices;
    // Answers to the save dialogs, in turn, as fileChoices answers the open dialogs.
    std::deque<std::optional<QString>> saveChoices;
    std::deque<Answer> confirmAnswers;
    // The ticks the user leaves in a box of ticked lines answered Yes, in turn; without one
    // the lines keep the ticks they came with.
    std::deque<std::vector<bool>> tickAnswers;
    // Runs while a confirmation is shown, before it is answered: what may happen meanwhile.
    std::function<void()> whileConfirming;
    // Runs while an open or save dialog is shown, before it is answered.
    std::function<void()> whileChoosingFile;
    // Run while an information box or a modal window is shown, after it was noted.
    std::function<void()> whileInforming;
    std::function<void()> whileModal;
    // The modal window while whileModal runs, so that it can look at it; null otherwise.
    QDialog* shownModal = nullptr;

    std::vector<QString> errors;
    std::vector<QString> messages;
    std::vector<QString> informations;
    std::vector<QString> confirmations;
    // Answers to the warnings, in turn: true for Yes.
    std::deque<bool> warnAnswers;
    // The warnings, and each box of ticked lines' lines as they came.
    std::vector<QString> warnings;
    std::vector<std::vector<TickedLine>> tickedLines;
    std::vector<QString> openDialogTitles;
    // Where each open dialog was asked to start (StartPath), in turn.
    std::vector<QString> openDialogStarts;
    // The name each save dialog proposed, in turn.
    std::vector<QString> saveDialogProposals;
    std::vector<QString> modalWindows;  // object names
};

}  // namespace velmora::app::testing
