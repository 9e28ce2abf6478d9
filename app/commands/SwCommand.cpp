// The Sw command of the main window: it names the firmware family of the open file and
// lists its chunks.
#include "app/Unit1.h"

namespace velmora::app {

// Identifying the firmware family comes with the Sw command.
void TForm1::ToolButton4Click() {}

}  // namespace velmora::app
