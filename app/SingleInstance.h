#pragma once

#include <string>

class QWidget;

namespace velmora::app {

class Dialogs;

// A later copy: reads the first copy's handles and hands them to it, or tells the user
// that they cannot be read. Either way this copy then ends.
void RaiseFirstCopy(Dialogs& dialogs, const std::string& instanceDirectory);

// The first copy, once its main window exists: writes its handles for later copies, or
// tells the user that they cannot be written and runs on.
void PublishFirstCopy(Dialogs& dialogs, QWidget& mainWindow);

}  // namespace velmora::app
