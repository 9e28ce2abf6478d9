// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace velmora::app::testing {

// Plays the user in front of the program's dialogs, from queues the test fills beforehand. Each
// call first notes what it was shown, and where a hook exists runs it before an answer is taken,
// so a hook can still add the answer to its own dialog. Confirm, Ask and AskWithTicks share one
// answer queue, so their answers must be queued in the order the boxes appear.
void ScriptedDialogs::ShowError(QWidget*, const QString& text) {
    errors.push_back(text);
}

void ScriptedDialogs::ShowMessage(QWidget*, const QString& text) {
    messages.push_back(text);
}

void ScriptedDialogs::ShowInformation(QWidget*, const QString& text) {
    informations.push_back(text);
    if (whileInforming) whileInforming();
}

Dialogs::Answer ScriptedDialogs::Confirm(QWidget*, const QString& text) {
    confirmations.push_back(text);
    if (whileConfirming) whileConfirming();
    if (confirmAnswers.empty()) {
        ADD_FAILURE() << "unexpected confirmation: " << text.toStdString();
        return Answer::Cancel;
    }
    const Answer answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::Ask(QWidget* parent, const QString& text) {
    // Cancel and No both come out as false, as does the Cancel that Confirm returns when its queue
    // is empty.
    return Confirm(parent, text) == Answer::Yes;
}

bool ScriptedDialogs::Warn(QWidget*, const QString& text) {
    warnings.push_back(text);
    if (warnAnswers.empty()) {
        ADD_FAILURE() << "unexpected warning: " << text.toStdString();
        return false;
    }
    const bool yes = warnAnswers.front();
    warnAnswers.pop_front();
    return yes;
}

bool ScriptedDialogs::AskWithTicks(QWidget* parent, const QString& text,
                                   std::vector<TickedLine>& lines) {
    // Copied before the ticks are changed below, so the record holds the lines as the caller
    // passed them.
    tickedLines.push_back(lines);
    // A box not answered Yes takes nothing from tickAnswers, which therefore needs entries for
    // accepted boxes only.
    if (!Ask(parent, text)) return false;
    if (!tickAnswers.empty()) {
        const std::vector<bool> ticks = tickAnswers.front();
        tickAnswers.pop_front();
        // The shorter list sets the end: three lines answered with {false} untick the first and
        // leave the other two alone.
        for (std::size_t i = 0; i < lines.size() && i < ticks.size(); ++i) {
            lines[i].ticked = ticks[i];
        }
    }
    return true;
}

namespace {

// The next scripted answer to a file dialog: the name becomes the dialog's file.
bool AnswerFileDialog(std::deque<std::optional<QString>>& choices, OpenDialogState& dialog,
                      const char* kind, const std::function<void()>& meanwhile) {
    if (meanwhile) meanwhile();
    if (choices.empty()) {
        ADD_FAILURE() << "unexpected " << kind << " dialog: " << dialog.Title.toStdString();
        return false;
    }
    const std::optional<QString> choice = choices.front();
    choices.pop_front();
    // A queued nullopt is a Cancel: it is used up, and the dialog's FileName stays as it was.
    if (!choice) return false;
    dialog.FileName = *choice;
    return true;
}

}  // namespace

bool ScriptedDialogs::Execute(QWidget*, OpenDialogState& dialog) {
    openDialogTitles.push_back(dialog.Title);
    openDialogStarts.push_back(StartPath(dialog));
    return AnswerFileDialog(fileChoices, dialog, "open", whileChoosingFile);
}

bool ScriptedDialogs::ExecuteSave(QWidget*, OpenDialogState& dialog) {
    // Must come before the answer, which overwrites FileName with the chosen name.
    saveDialogProposals.push_back(dialog.FileName);
    return AnswerFileDialog(saveChoices, dialog, "save", whileChoosingFile);
}

void ScriptedDialogs::ShowModal(QDialog& window) {
    modalWindows.push_back(window.objectName());
    shownModal = &window;
    if (whileModal) whileModal();
    shownModal = nullptr;
}

}  // namespace velmora::app::testing
