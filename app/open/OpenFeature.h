// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <string>
#include <vector>

#include "app/dialogs/Dialogs.h"
#include "app/window/WindowParts.h"

class QAction;

namespace velmora::app {

// Open and Sw: choosing the firmware file and reading it into the document, and naming its
// firmware family with its chunks, one information box each. A file named on the command
// line, dropped on the window or handed over by a later copy is opened as Open opens it.
class OpenFeature : public QObject {
    Q_OBJECT

  public:
    OpenFeature(const WindowParts& parts, QObject* parent);

    const QList<QAction*>& actions() const { return actions_; }
    const OpenDialogState& firmwareDialog() const { return firmwareDialog_; }

    // Opens fileName as if the user had chosen it in the Open dialog. The name is the file
    // system's bytes, which need not be valid UTF-8.
    void openFile(const std::string& fileName);
    // A file a later copy handed over: opened as openFile does once no command runs, and
    // not before openHandedFilesFromNowOn (the start, with its about box and the file named
    // on the command line, comes first). Files handed over meanwhile are opened in turn by
    // the same command, and what fails of them is told in one error box.
    void handOver(const std::string& fileName);
    void openHandedFilesFromNowOn();
    // Set once the program is closing on a signal: Sw showing box after box stops.
    void stopBoxes() { closing_ = true; }

  private:
    void openFirmware();
    // The open file, as it is on disk, written to a name the user chooses (never the open
    // file's), then opened: the next changes go into the copy.
    void saveCopy();
    void identifyFirmware();
    // Shows one information box per chunk of the image: its name, version and date.
    void listChunks();
    void openChosenFirmware(const std::string& fileName);
    void openHandedFilesOnceNoCommandRuns();

    WindowParts parts_;
    QList<QAction*> actions_;
    OpenDialogState firmwareDialog_;
    // The files later copies handed over that wait to be opened, in the order they came.
    std::vector<std::string> handedFiles_;
    bool handOversOpen_ = false;
    bool closing_ = false;
};

}  // namespace velmora::app
