// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/FirmwareDocument.h"

#include <span>
#include <utility>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "firmware/ImageCheck.h"

namespace velmora::app {

FirmwareDocument::FirmwareDocument(firmware::Image& image, QObject* parent)
    : QObject(parent), image_(image) {}

void FirmwareDocument::open(const std::string& fileName) {
    firmware::LoadImage(image_, fileName);
    if (fileName != changesFile_) {
        changes_.clear();
        changesFile_.clear();
    }
    image_.CurrentFirmwareFile = fileName;
    emit opened(firmware::ImageCheck(image_));
}

void FirmwareDocument::change(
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
    if (file != changesFile_) changes_.clear();
    changesFile_ = file;
    changes_.push_back({std::move(before), std::move(after), std::move(show)});
}

bool FirmwareDocument::canUndo() const {
    return !changes_.empty() && changesFile_ == image_.CurrentFirmwareFile;
}

std::function<void()> FirmwareDocument::undo() {
    const Change& last = changes_.back();
    bool changedOutside = false;
    try {
        ChangeFile(changesFile_, [&] {
            // Only what the window wrote is taken back: a file another program has changed
            // since keeps that program's work.
            if (firmware::ReadFirmwareFile(changesFile_) != last.after) {
                changedOutside = true;
                throw Error(changesFile_ + " was changed outside Velmora; nothing was undone.");
            }
            return last.before;
        });
    } catch (const Error&) {
        if (changedOutside) changes_.clear();
        throw;
    }
    firmware::LoadImageBytes(image_, last.before);
    std::function<void()> show = last.show;
    changes_.pop_back();
    return show;
}

}  // namespace velmora::app
