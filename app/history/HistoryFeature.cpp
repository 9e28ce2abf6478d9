// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history/HistoryFeature.h"

#include <QAction>
#include <QUndoStack>

#include "app/dialogs/Dialogs.h"
#include "app/document/FirmwareDocument.h"
#include "app/window/CommandActions.h"
#include "app/window/WindowStatusBar.h"

namespace velmora::app {
namespace {

// One direction through the history: whether it can go, what it is called, what it asks,
// the step itself, and the word the status bar says after it.
struct HistoryStep {
    const char* action;
    bool (QUndoStack::*possible)() const;
    QString (QUndoStack::*changeName)() const;
    void (QUndoStack::*possibleChanged)(bool);
    void (QUndoStack::*changeNameChanged)(const QString&);
    void (FirmwareDocument::*take)();
    const char* question;
    const char* done;
};

constexpr HistoryStep kUndo{"undo",
                            &QUndoStack::canUndo,
                            &QUndoStack::undoText,
                            &QUndoStack::canUndoChanged,
                            &QUndoStack::undoTextChanged,
                            &FirmwareDocument::undo,
                            "Undo the last change?",
                            "Undone"};
constexpr HistoryStep kRedo{"redo",
                            &QUndoStack::canRedo,
                            &QUndoStack::redoText,
                            &QUndoStack::canRedoChanged,
                            &QUndoStack::redoTextChanged,
                            &FirmwareDocument::redo,
                            "Redo the change undone last?",
                            "Redone"};

// The action is enabled while the history can take the step, and names the change.
void FollowHistory(QAction& action, const HistoryStep& step, const QUndoStack& history) {
    const QString caption = action.text();
    const auto name = [&action, caption](const QString& change) {
        action.setText(change.isEmpty() ? caption : caption + QLatin1Char(' ') + change);
    };
    action.setEnabled((history.*step.possible)());
    QObject::connect(&history, step.possibleChanged, &action, &QAction::setEnabled);
    QObject::connect(&history, step.changeNameChanged, &action, name);
}

// Asks, takes the step, and says what the step undid or redid.
void TakeStep(const HistoryStep& step, const WindowParts& parts) {
    const QUndoStack& history = parts.document.history();
    if (!(history.*step.possible)()) return;
    if (!parts.dialogs.Ask(&parts.window, QString::fromLatin1(step.question))) return;
    const QString changed = (history.*step.changeName)();
    (parts.document.*step.take)();  // the view of the change shows it
    const QString done = QString::fromLatin1(step.done);
    parts.status.showChunkLine(done + QStringLiteral(": ") + changed);
    parts.status.showState(QLatin1Char(' ') + done);
}

}  // namespace

HistoryFeature::HistoryFeature(const WindowParts& parts, QObject* parent)
    : QObject(parent), parts_(parts), actions_(MakeActions(Feature::History, this)) {
    setObjectName(QStringLiteral("historyFeature"));
    for (const auto& [step, command] : {std::pair{&kUndo, &HistoryFeature::undoLastChange},
                                        std::pair{&kRedo, &HistoryFeature::redoLastChange}}) {
        QAction* action = ActionOf(actions_, step->action);
        FollowHistory(*action, *step, parts_.document.history());
        connect(action, &QAction::triggered, this, CommandOf(parts_, this, command));
    }
}

void HistoryFeature::undoLastChange() {
    TakeStep(kUndo, parts_);
}

void HistoryFeature::redoLastChange() {
    TakeStep(kRedo, parts_);
}

}  // namespace velmora::app
