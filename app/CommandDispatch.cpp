/*
 * Runs a window command and turns a std::exception that escapes it into an error box, its text
 * read as UTF-8.
 */
#include "app/CommandDispatch.h"

#include <QString>
#include <exception>

#include "app/Dialogs.h"

namespace velmora::app {

void RunCommand(Dialogs& dialogs, QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        dialogs.ShowError(parent, QString::fromUtf8(error.what()));
    }
}

}  // namespace velmora::app
