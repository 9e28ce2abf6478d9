// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/document/FileChange.h"
#include "common/ByteChange.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app {

// What a change writes: the bytes it turns the file's image, read while the file is held,
// into.
using NewContent = std::function<std::vector<std::uint8_t>(const firmware::Image&)>;

// What the step the history last moved over did, told by the step itself: the stack's
// undo() and redo() return nothing.
struct StepOutcome {
    const FileChange* what = nullptr;
    // What made it fail; null when it was written.
    std::exception_ptr failure;
    // Whether the failure was a file another program had changed.
    bool changedOutside = false;
    // The next undo() or redo() only moves the stack: the file holds its content already.
    bool writeNothing = false;
};

// One change of the history, which writes the firmware file itself: made once by make(),
// then undone and redone by the stack. It keeps the runs of bytes it changed and the digest
// of the file before and after, not the whole file. Every write goes through the
// all-or-nothing writer while the file is held, and only over the content the step left:
// a file another program has changed since keeps that program's work, and the step fails.
//
// undo() and redo() raise nothing into the stack: they tell `outcome` what they did.
class FileChangeStep : public QUndoCommand {
  public:
    FileChangeStep(std::string fileName, FileChange what, firmware::Image& image,
                   StepOutcome& outcome);

    // Writes the change; raises velmora::Error, nothing written, as ChangeFile does. The
    // image becomes what was written.
    void make(const NewContent& newContent);

    void undo() override;
    void redo() override;

  private:
    // Writes the content of one side of the change over the file while it holds the other's,
    // and tells the outcome.
    void rewrite(bool forward);

    std::string fileName_;
    FileChange what_;
    firmware::Image& image_;
    StepOutcome& outcome_;
    ByteChange change_;
};

}  // namespace velmora::app
