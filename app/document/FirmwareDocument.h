// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "app/document/FileChange.h"
#include "app/document/FileChangeStep.h"
#include "decoder/LogoTargets.h"
#include "firmware/ImageBuffer.h"

class QUndoStack;

namespace velmora::firmware {
struct FamilyRule;
}

namespace velmora::app {

// The firmware file the window has open, the one owner of everything about it: its name,
// its image in memory, the reads of the file on disk, and the history of the changes the
// window wrote into it, which Ctrl+Z takes back and Ctrl+Shift+Z writes again. The views
// learn from its signals what happened to the file.
class FirmwareDocument : public QObject {
    Q_OBJECT

  public:
    // The changes kept.
    static constexpr int kHistoryLength = 32;

    // `image` is where the open file's image is kept; only the document writes it.
    explicit FirmwareDocument(firmware::Image& image, QObject* parent = nullptr);

    bool isOpen() const { return !image_.CurrentFirmwareFile.empty(); }
    const std::string& fileName() const { return image_.CurrentFirmwareFile; }
    // The image as the file was read (or last written by the window).
    const firmware::Image& image() const { return image_; }
    // The file as it is on disk now, which another program may have changed: what a command
    // works on.
    firmware::Image onDisk() const;
    std::vector<std::uint8_t> bytesOnDisk() const;

    // The original of `content` (the file as a command read it), as the user's store of
    // originals kept it before Velmora first changed the file; none when the store does not
    // know the content or cannot be read.
    static std::optional<firmware::Image> keptOriginal(const firmware::Image& content);
    // The bytes of a logo cut from the file on disk, whatever the chunk's header says.
    std::vector<std::uint8_t> logoOnDisk(decoder::Logo logo) const;

    // Reads the file into the image; a file that cannot be read, or is too large for a
    // firmware image, changes nothing. Opening another file ends the history. Emits opened.
    void open(const std::string& fileName);
    // Reads the open file into the image again, as it is on disk now.
    void reload();
    // Reads the open file as Sw reads it (the image cut to Sw's length) and returns the
    // family rules that hold.
    std::vector<const firmware::FamilyRule*> loadForSw();

    // Writes a change into the open file: `newContent` turns the file's image, read while the
    // file is held, into the bytes written, all-or-nothing. The image becomes those bytes and
    // the change goes on the history; a change undone and not redone is forgotten. Emits
    // changed with the step Made.
    void change(const FileChange& what, const NewContent& newContent);

    // The history of the open file: whether it can undo or redo, and what.
    QUndoStack& history() const { return *history_; }
    // Writes the file back as it was before the newest change, if it is still what the window
    // wrote; raises velmora::Error and forgets the whole history when another program has
    // changed the file since, and keeps it when the write failed otherwise. Emits changed
    // with the step Undone.
    void undo();
    // Writes the change undone last again, if the file is still what the undo wrote; as undo
    // otherwise. Emits changed with the step Redone.
    void redo();

    // The window lets go of the file as it closes. Emits closed.
    void close();

  signals:
    // The file is open; `firmwareImage`: it is a firmware image.
    void opened(bool firmwareImage);
    // The file holds `what` (Made, Redone) or holds it no longer (Undone).
    void changed(const velmora::app::FileChange& what, velmora::app::ChangeStep step);
    void closed();

  private:
    // Emits changed for the step the stack moved over, or raises what made it fail.
    void tellStep(ChangeStep how);

    firmware::Image& image_;
    // The changes of the open file, oldest first.
    QUndoStack* history_;
    StepOutcome outcome_;
};

}  // namespace velmora::app
