// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/FirmwareDocument.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <span>
#include <utility>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "firmware/ImageCheck.h"

namespace velmora::app {

// One change of the history: the file's bytes before and after it. Undoing and redoing it
// puts the matching bytes into the image; the document writes them into the file first.
class FirmwareDocument::FileChange : public QUndoCommand {
  public:
    FileChange(firmware::Image& image, const QString& description, std::vector<std::uint8_t> before,
               std::vector<std::uint8_t> after, std::function<void()> show)
        : QUndoCommand(description),
          image_(image),
          before_(std::move(before)),
          after_(std::move(after)),
          show_(std::move(show)) {}

    void undo() override { firmware::LoadImageBytes(image_, before_); }
    void redo() override { firmware::LoadImageBytes(image_, after_); }

    const std::vector<std::uint8_t>& before() const { return before_; }
    const std::vector<std::uint8_t>& after() const { return after_; }
    const std::function<void()>& show() const { return show_; }

  private:
    firmware::Image& image_;
    std::vector<std::uint8_t> before_;
    std::vector<std::uint8_t> after_;
    std::function<void()> show_;
};

FirmwareDocument::FirmwareDocument(firmware::Image& image, QObject* parent)
    : QObject(parent), image_(image), history_(new QUndoStack(this)) {
    history_->setUndoLimit(kHistoryLength);
}

void FirmwareDocument::open(const std::string& fileName) {
    firmware::LoadImage(image_, fileName);
    if (fileName != historyFile_) {
        history_->clear();
        historyFile_.clear();
    }
    image_.CurrentFirmwareFile = fileName;
    emit opened(firmware::ImageCheck(image_));
}

void FirmwareDocument::change(
    const QString& description,
    const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& newContent,
    std::function<void()> show) {
    const std::string file = image_.CurrentFirmwareFile;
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
    if (file != historyFile_) history_->clear();
    historyFile_ = file;
    // Pushing redoes the change: the image becomes what was written.
    history_->push(
        new FileChange(image_, description, std::move(before), std::move(after), std::move(show)));
}

bool FirmwareDocument::canUndo() const {
    return history_->canUndo() && historyFile_ == image_.CurrentFirmwareFile;
}

bool FirmwareDocument::canRedo() const {
    return history_->canRedo() && historyFile_ == image_.CurrentFirmwareFile;
}

QString FirmwareDocument::undoDescription() const {
    return history_->undoText();
}

QString FirmwareDocument::redoDescription() const {
    return history_->redoText();
}

const FirmwareDocument::FileChange& FirmwareDocument::changeAt(int index) const {
    return *static_cast<const FileChange*>(history_->command(index));
}

std::function<void()> FirmwareDocument::undo() {
    const FileChange& last = changeAt(history_->index() - 1);
    rewrite(last.after(), last.before(), "undone");
    std::function<void()> show = last.show();
    history_->undo();
    return show;
}

std::function<void()> FirmwareDocument::redo() {
    const FileChange& next = changeAt(history_->index());
    rewrite(next.before(), next.after(), "redone");
    std::function<void()> show = next.show();
    history_->redo();
    return show;
}

void FirmwareDocument::rewrite(const std::vector<std::uint8_t>& from,
                               const std::vector<std::uint8_t>& to, const char* done) {
    bool changedOutside = false;
    try {
        ChangeFile(historyFile_, [&] {
            // Only what the window wrote is taken back or written again: a file another
            // program has changed since keeps that program's work.
            if (firmware::ReadFirmwareFile(historyFile_) != from) {
                changedOutside = true;
                throw Error(historyFile_ + " was changed outside Velmora; nothing was " + done +
                            ".");
            }
            return to;
        });
    } catch (const Error&) {
        if (changedOutside) history_->clear();
        throw;
    }
}

}  // namespace velmora::app
