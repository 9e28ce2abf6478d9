// The GUI swap commands of the main window: the brand panels, the brand choice and the
// installation of a carried brand GUI.
#include "app/Unit1.h"

namespace velmora::app {

// Detecting the installed brand comes with the Gui command.
void TForm1::ToolButton12Click() {}

// Installing the chosen brand's GUI comes with the GUI save commands.
void TForm1::ToolButton10Click() {}
void TForm1::ToolButton11Click() {}

// Showing the chosen brand's preview comes with the brand choice.
void TForm1::RadioButton1Click() {}
void TForm1::RadioButton2Click() {}
void TForm1::RadioButton3Click() {}
void TForm1::RadioButton4Click() {}
void TForm1::RadioButton5Click() {}
void TForm1::RadioButton6Click() {}
void TForm1::RadioButton7Click() {}
void TForm1::RadioButton8Click() {}
void TForm1::RadioButton9Click() {}

// Writing one brand's GUI chunk into the firmware file comes with the GUI replacement.
void TForm1::BitBtn3Click() {}
void TForm1::BitBtn5Click() {}
void TForm1::BitBtn6Click() {}
void TForm1::BitBtn7Click() {}
void TForm1::BitBtn18Click() {}
void TForm1::BitBtn19Click() {}
void TForm1::BitBtn20Click() {}
void TForm1::BitBtn21Click() {}
void TForm1::BitBtn22Click() {}

}  // namespace velmora::app
