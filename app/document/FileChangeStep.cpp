// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document/FileChangeStep.h"

#include <span>
#include <utility>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "originals/OriginalStore.h"

namespace velmora::app {

FileChangeStep::FileChangeStep(std::string fileName, FileChange what, firmware::Image& image,
                               StepOutcome& outcome)
    : QUndoCommand(what.description),
      fileName_(std::move(fileName)),
      what_(std::move(what)),
      image_(image),
      outcome_(outcome) {}

void FileChangeStep::make(const NewContent& newContent) {
    std::vector<std::uint8_t> after;
    // Both contents are taken while the file is held: a change another program made before
    // the hold is part of the content before, so that undoing never takes it back.
    ChangeFile(fileName_, [&] {
        const firmware::Image held = firmware::ImageOfFile(fileName_);
        after = newContent(held);
        const auto before = std::span(held.ImageBuffer).first(held.ImageLength);
        change_ = ChangeBetween(before, after);
        // The store of originals is written first: a refusal leaves the file as it is.
        originals::KeepOriginal(fileName_, before, after, what_.description.toStdString());
        return after;
    });
    firmware::LoadImageBytes(image_, after);
}

void FileChangeStep::undo() {
    rewrite(false);
}

void FileChangeStep::redo() {
    rewrite(true);
}

void FileChangeStep::rewrite(bool forward) {
    if (std::exchange(outcome_.writeNothing, false)) return;
    const Sha256Digest& expected = forward ? change_.digestBefore : change_.digestAfter;
    const char* done = forward ? "redone" : "undone";
    outcome_ = {&what_, nullptr, false, false};
    try {
        std::vector<std::uint8_t> written;
        ChangeFile(fileName_, [&] {
            const std::vector<std::uint8_t> now = firmware::ReadFirmwareFile(fileName_);
            // Only what the window wrote is taken back or written again: a file another
            // program has changed since keeps that program's work.
            if (Sha256(now) != expected) {
                outcome_.changedOutside = true;
                throw Error(fileName_ + " was changed outside Velmora; nothing was " + done + ".");
            }
            written = forward ? ContentAfter(now, change_) : ContentBefore(now, change_);
            originals::KeepOriginal(
                fileName_, now, written,
                (forward ? "redo " : "undo ") + what_.description.toStdString());
            return written;
        });
        firmware::LoadImageBytes(image_, written);
    } catch (...) {
        outcome_.failure = std::current_exception();
    }
}

}  // namespace velmora::app
