// SPDX-License-Identifier: GPL-3.0-or-later
// Undo (Ctrl+Z): the changes the window wrote into the open firmware file, taken back newest
// first.
#include <QFile>
#include <QLabel>
#include <span>
#include <utility>

#include "app/window/MainWindow.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app {

void MainWindow::undoableChange(
    const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& newContent,
    std::function<void()> show) {
    const std::string& file = image_.CurrentFirmwareFile;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    // Both copies are taken while the file is held: a change another program made before the
    // hold is part of `before`, so that Ctrl+Z never takes it back.
    ChangeFile(file, [&] {
        const firmware::Image held = firmware::ImageOfFile(file);
        const auto replaced = std::span(held.ImageBuffer).first(held.ImageLength);
        before.assign(replaced.begin(), replaced.end());
        after = newContent(held);
        return after;
    });
    firmware::LoadImageBytes(image_, after);
    if (file != undoFile_) undoSteps_.clear();
    undoFile_ = file;
    undoSteps_.push_back({std::move(before), std::move(after), std::move(show)});
}

void MainWindow::undoLastChange() {
    if (undoSteps_.empty() || undoFile_ != image_.CurrentFirmwareFile) return;
    if (!dialogs_.Ask(this, QStringLiteral("Undo the last change?"))) return;
    const UndoStep& step = undoSteps_.back();
    bool changedOutside = false;
    try {
        ChangeFile(undoFile_, [&] {
            // Only what the window wrote is taken back: a file another program has changed
            // since keeps that program's work.
            if (firmware::ReadFirmwareFile(undoFile_) != step.after) {
                changedOutside = true;
                throw Error(undoFile_ + " was changed outside Velmora; nothing was undone.");
            }
            return step.before;
        });
    } catch (const Error&) {
        if (changedOutside) undoSteps_.clear();
        throw;
    }
    firmware::LoadImageBytes(image_, step.before);
    const std::function<void()> show = step.show;
    undoSteps_.pop_back();
    show();
    windowStatus->showState(QStringLiteral(" Undone"));
}

void MainWindow::forgetUndoneChanges() {
    undoSteps_.clear();
    undoFile_.clear();
}

}  // namespace velmora::app
