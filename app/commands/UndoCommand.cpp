// SPDX-License-Identifier: GPL-3.0-or-later
// Undo (Ctrl+Z): the changes the window wrote into the open firmware file, taken back newest
// first.
#include <QFile>
#include <QLabel>
#include <span>
#include <utility>

#include "app/window/Unit1.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app {

void TForm1::UndoableChange(const std::function<void()>& change, std::function<void()> show) {
    const std::string& file = image_.CurrentFirmwareFile;
    std::vector<std::uint8_t> before = firmware::ReadFirmwareFile(file);
    change();
    firmware::LoadImage(image_, file);
    if (file != undoFile_) undoSteps_.clear();
    undoFile_ = file;
    const auto written = std::span(image_.ImageBuffer).first(image_.ImageLength);
    undoSteps_.push_back({std::move(before), {written.begin(), written.end()}, std::move(show)});
}

void TForm1::UndoLastChange() {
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
    const std::function<void()> show = step.show;
    undoSteps_.pop_back();
    firmware::LoadImage(image_, undoFile_);
    show();
    StatusBar1->Panels[0]->setText(QStringLiteral(" Undone"));
}

void TForm1::ForgetUndoneChanges() {
    undoSteps_.clear();
    undoFile_.clear();
}

}  // namespace velmora::app
