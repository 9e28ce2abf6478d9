// The jpg commands of the main window: choosing the picture that replaces a logo and
// previewing it.
#include "app/Unit1.h"

namespace velmora::app {

// Picking a picture for a logo comes with the jpg commands.
void TForm1::ToolButton2Click() {}
void TForm1::ToolButton3Click() {}

}  // namespace velmora::app
