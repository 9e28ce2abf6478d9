// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document/FirmwareDocument.h"

#include <QUndoStack>
#include <memory>
#include <span>

#include "common/Error.h"
#include "decoder/LogoDecode.h"
#include "firmware/FirmwareFamily.h"
#include "firmware/ImageCheck.h"
#include "originals/KeptOriginal.h"

namespace velmora::app {

FirmwareDocument::FirmwareDocument(firmware::Image& image, QObject* parent)
    : QObject(parent), image_(image), history_(new QUndoStack(this)) {
    setObjectName(QStringLiteral("firmwareDocument"));
    history_->setUndoLimit(kHistoryLength);
}

firmware::Image FirmwareDocument::onDisk() const {
    return firmware::ImageOfFile(fileName());
}

std::vector<std::uint8_t> FirmwareDocument::bytesOnDisk() const {
    return firmware::ReadFirmwareFile(fileName());
}

std::optional<firmware::Image> FirmwareDocument::keptOriginal(const firmware::Image& content) {
    try {
        return originals::KeptOriginalOf(content);
    } catch (const Error&) {
        // A store that cannot be read knows nothing; a change tells why it cannot keep.
        return std::nullopt;
    }
}

std::vector<std::uint8_t> FirmwareDocument::logoOnDisk(decoder::Logo logo) const {
    return decoder::LogoOfFile(fileName(), logo);
}

void FirmwareDocument::open(const std::string& fileName) {
    firmware::LoadImage(image_, fileName);
    if (fileName != image_.CurrentFirmwareFile) history_->clear();
    image_.CurrentFirmwareFile = fileName;
    emit opened(firmware::ImageCheck(image_));
}

void FirmwareDocument::reload() {
    firmware::LoadImage(image_, fileName());
}

std::vector<const firmware::FamilyRule*> FirmwareDocument::loadForSw() {
    return firmware::LoadForSw(image_, fileName());
}

void FirmwareDocument::change(const FileChange& what, const NewContent& newContent) {
    auto step = std::make_unique<FileChangeStep>(fileName(), what, image_, outcome_);
    step->make(newContent);
    // Pushing redoes the step, which make() has written already.
    outcome_.writeNothing = true;
    history_->push(step.release());
    emit changed(what, ChangeStep::Made);
}

void FirmwareDocument::undo() {
    if (!history_->canUndo()) return;
    history_->undo();
    tellStep(ChangeStep::Undone);
}

void FirmwareDocument::redo() {
    if (!history_->canRedo()) return;
    history_->redo();
    tellStep(ChangeStep::Redone);
}

void FirmwareDocument::tellStep(ChangeStep how) {
    const StepOutcome outcome = outcome_;
    if (!outcome.failure) {
        emit changed(*outcome.what, how);
        return;
    }
    if (outcome.changedOutside) {
        history_->clear();
    } else {
        // The file still holds what it held: the stack goes back over the step unwritten.
        outcome_.writeNothing = true;
        if (how == ChangeStep::Undone) {
            history_->redo();
        } else {
            history_->undo();
        }
    }
    std::rethrow_exception(outcome.failure);
}

void FirmwareDocument::close() {
    emit closed();
}

}  // namespace velmora::app
