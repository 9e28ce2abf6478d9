// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "firmware/ImageBuffer.h"

class QUndoStack;

namespace velmora::app {

// The firmware file the window has open, as it is kept from one command to the next: its
// image, and the history of the changes the window wrote into it, which Ctrl+Z takes back and
// Ctrl+Shift+Z writes again. The window paints from it; `opened` tells the window which
// commands the file allows.
class FirmwareDocument : public QObject {
    Q_OBJECT

  public:
    // The changes kept: each holds the file before and after it (up to 2 MiB each).
    static constexpr int kHistoryLength = 32;

    explicit FirmwareDocument(firmware::Image& image, QObject* parent = nullptr);

    firmware::Image& image() { return image_; }
    const std::string& fileName() const { return image_.CurrentFirmwareFile; }

    // Reads the file into the image; a file that cannot be read, or is too large for a
    // firmware image, changes nothing. Opening another file ends the history. Emits opened.
    void open(const std::string& fileName);

    // Changes the file as ChangeFile does: `newContent` turns the file's image, read while
    // the file is held, into the bytes written. The image becomes those bytes, and the
    // change goes on the history, named by `description` ("boot logo replaced"), with the
    // bytes replaced and the bytes written, both of the held file, and `show`, which shows
    // what changed. A change undone and not redone is forgotten.
    void change(const QString& description,
                const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& newContent,
                std::function<void()> show);

    // Whether the open file has a change the window can take back, or one it took back and
    // can write again; what that change is.
    bool canUndo() const;
    bool canRedo() const;
    QString undoDescription() const;
    QString redoDescription() const;
    // Writes the file back as it was before the newest change, if it is still what the
    // window wrote, and returns what shows that change; raises velmora::Error and forgets the
    // whole history when another program has changed the file since.
    std::function<void()> undo();
    // Writes the change undone last again, if the file is still what the undo wrote; as undo
    // otherwise.
    std::function<void()> redo();

  signals:
    // The file is open; `firmwareImage`: it is a firmware image.
    void opened(bool firmwareImage);

  private:
    class FileChange;
    // Writes `to` over the history's file while it holds `from`; `done` names the step in
    // the refusal ("undone").
    void rewrite(const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& to,
                 const char* done);
    const FileChange& changeAt(int index) const;

    firmware::Image& image_;
    // The changes of historyFile_, oldest first.
    QUndoStack* history_;
    std::string historyFile_;
};

}  // namespace velmora::app
