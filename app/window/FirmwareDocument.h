// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "firmware/ImageBuffer.h"

namespace velmora::app {

// The firmware file the window has open, as it is kept from one command to the next: its
// image, and the changes the window wrote into it that Ctrl+Z can take back. The window
// paints from it; `opened` tells the window which commands the file allows.
class FirmwareDocument : public QObject {
    Q_OBJECT

  public:
    explicit FirmwareDocument(firmware::Image& image, QObject* parent = nullptr);

    firmware::Image& image() { return image_; }
    const std::string& fileName() const { return image_.CurrentFirmwareFile; }

    // Reads the file into the image; a file that cannot be read, or is too large for a
    // firmware image, changes nothing. The changes of another file can no longer be taken
    // back. Emits opened.
    void open(const std::string& fileName);

    // Changes the file as ChangeFile does: `newContent` turns the file's image, read while
    // the file is held, into the bytes written. The image becomes those bytes, and the
    // change can be taken back: the bytes replaced and the bytes written are kept, both of
    // the held file, with `show`, which shows what changed.
    void change(const std::function<std::vector<std::uint8_t>(const firmware::Image&)>& newContent,
                std::function<void()> show);

    // Whether the open file has a change the window can take back.
    bool canUndo() const;
    // Writes the file back as it was before the newest change, if it is still what the window
    // wrote, and returns what shows that change; raises velmora::Error and forgets every
    // change when another program has changed the file since.
    std::function<void()> undo();

  signals:
    // The file is open; `firmwareImage`: it is a firmware image.
    void opened(bool firmwareImage);

  private:
    struct Change {
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
        std::function<void()> show;
    };

    firmware::Image& image_;
    // Oldest first, all of the file changesFile_.
    std::vector<Change> changes_;
    std::string changesFile_;
};

}  // namespace velmora::app
