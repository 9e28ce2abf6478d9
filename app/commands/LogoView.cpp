// The logo view of the main window: cutting a logo out of the firmware file, decoding it
// and painting its frames.
#include "app/Unit1.h"

namespace velmora::app {

// Showing the logos comes with the Logo command.
void TForm1::ToolButton9Click() {}

// Cutting out and decoding one logo comes with the Logo command.
void TForm1::BitBtn23Click() {}
void TForm1::BitBtn24Click() {}
void TForm1::BitBtn25Click() {}

// Switching between the boot logo and the radio logo, and painting decoded frames, come
// with the Logo command.
void TForm1::Timer1Timer() {}
void TForm1::Timer2Timer() {}
void TForm1::Timer3Timer() {}

}  // namespace velmora::app
