// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace velmora::app {

class Dialogs;
class MainWindow;
struct RaiseRequest;

// A later copy: reads the first copy's handles and hands them to it, with the absolute
// name of the file this copy was started with, if any; or tells the user that the handles
// cannot be read. Either way this copy then ends.
void RaiseFirstCopy(Dialogs& dialogs, const std::string& instanceDirectory,
                    const std::optional<std::string>& fileName);

// The first copy, once its main window exists: writes its handles for later copies, or
// tells the user that they cannot be written and runs on.
void PublishFirstCopy(Dialogs& dialogs, QWidget& mainWindow);

// The first copy, for each request of a later copy: the window comes to the front when the
// request names it, and then opens the request's file as Open does, once no command of the
// window is running. `raised` runs once the window has come to the front, before the file is
// handed over.
void AnswerLaterCopy(MainWindow& window, const RaiseRequest& request,
                     const std::function<void()>& raised = {});

// The name a later copy hands on for the file it was started with: relative to this
// process's working folder made absolute, byte for byte otherwise ("." steps left out).
// None for an empty name or when the working folder is gone.
std::optional<std::string> AbsoluteFileName(const std::string& fileName);

}  // namespace velmora::app
