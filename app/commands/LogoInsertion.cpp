// The logo replacement commands of the main window: unpacking the encoder, encoding the
// chosen picture and writing it into a logo chunk.
#include "app/Unit1.h"

namespace velmora::app {

// Writing a picture into a logo chunk comes with the logo save commands.
void TForm1::ToolButton5Click() {}
void TForm1::ToolButton6Click() {}
void TForm1::ToolButton7Click() {}

// Unpacking the encoder comes with the logo insertion.
void TForm1::BitBtn9Click() {}

// Running the encoder comes with the logo insertion.
void TForm1::BitBtn11Click() {}
void TForm1::BitBtn12Click() {}

}  // namespace velmora::app
