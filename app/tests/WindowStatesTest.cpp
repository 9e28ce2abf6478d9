// SPDX-License-Identifier: GPL-3.0-or-later
// Every state a user can bring the main window to at its default size, reached only through
// its commands, its dialogs and its controls' object names: where each named control stands,
// what the toolbar and the status bar say, compared with what the window showed when the
// table below was written. VELMORA_STATE_DUMP=1 prints each state's record as a row of that
// table; VELMORA_STATE_SHOTS=FOLDER saves a picture of each state there, for
// scripts/compare-window-shots.sh to compare with another build's.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMovie>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkHeader.h"
#include "logo/tests/support/TestJpeg.h"

namespace velmora::app::testing {
namespace {

using brandgui::Brand;
using brandgui::Layout;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// What each state of the window showed, a line per fact: the window, its toolbar's actions
// with their buttons, its status bar, and every visible control the program named, by name.
// clang-format off
constexpr struct ExpectedState {
    // The key that ties a row to a state: it equals the name of a WindowState, except for
    // "aboutBox", which has a test of its own. Compare takes the first row with the name, so names
    // must not repeat.
    std::string_view name;
    std::string_view record;
} kExpected[] = {
{"aboutBox", R"rec(
window 222x164 frame 222x164
)rec"},
{"started", R"rec(
window 433x45 frame 437x49
title "Velmora "
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
)rec"},
{"alphaOpened", R"rec(
window 433x45 frame 437x49
title "alpha.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
)rec"},
{"betaOpened", R"rec(
window 433x45 frame 437x49
title "beta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
)rec"},
{"gammaOpened", R"rec(
window 433x45 frame 437x49
title "gamma.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
)rec"},
{"deltaOpened", R"rec(
window 433x45 frame 437x49
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
)rec"},
{"epsilonOpened", R"rec(
window 433x45 frame 437x49
title "epsilon.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
)rec"},
{"deltaIdentified", R"rec(
window 433x45 frame 437x49
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
information "Firmware DELTA (ali_3329C)"
information "Block = bootloader  Version = SMT03.21 Date = 2007-07-09"
information "Block = maincodeC  Version = 3.1.0 Date = 2007-07-09"
information "Block = ScriptGUI  Version = 1.0.0 Date = 2007-07-09"
information "Block = bootlogo  Version = 1.0.0 Date = 2007-07-09"
information "Block = radiologo  Version = 1.0.0 Date = 2007-07-09"
information "Block = userdb  Version = 1.0.0 Date = 2007-07-09"
information "Block = \u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff  Version = \u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff Date = \u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff"
)rec"},
{"alphaGui", R"rec(
window 433x241 frame 437x245
title "alpha.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelA0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,70 150x22 "Condor"
control digiClassRadio QRadioButton 28,98 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control ftePreview QLabel 206,78 201x121
control fteRadio QRadioButton 28,126 150x22 "Fte" checked
control starnetRadio QRadioButton 28,182 150x22 "Starnet"
control starsatRadio QRadioButton 28,154 150x22 "Starsat"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 5B3BBCEF  date = 2006-8-31"
)rec"},
{"betaGui", R"rec(
window 433x241 frame 437x245
title "beta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatPreview QLabel 206,78 201x121
control starsatRadio QRadioButton 28,172 150x22 "Starsat" checked
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 0BFD44F6  date = 2007-07-09"
)rec"},
{"gammaGui", R"rec(
window 433x241 frame 437x245
title "gamma.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorPreview QLabel 206,78 201x121
control condorRadio QRadioButton 28,76 150x22 "Condor" checked
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatRadio QRadioButton 28,172 150x22 "Starsat"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 568C10F5  date = 2007-07-09"
)rec"},
{"deltaGui", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassPreview QLabel 206,78 201x121
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass" checked
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatRadio QRadioButton 28,172 150x22 "Starsat"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 28EBAA4A  date = 2007-07-09"
)rec"},
{"epsilonGui", R"rec(
window 433x45 frame 437x49
title "epsilon.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
message "Coming soon..."
)rec"},
{"bothLayoutsGui", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandPanelA0000 velmora::app::BrandPanel 0,48 433x185
control brandPanelA0000/brandFrame QFrame 12,56 409x169
control brandPanelA0000/condorRadio QRadioButton 28,70 150x22 "Condor"
control brandPanelA0000/digiClassRadio QRadioButton 28,98 150x22 "DigiClass"
control brandPanelA0000/fteRadio QRadioButton 28,126 150x22 "Fte"
control brandPanelA0000/starsatRadio QRadioButton 28,154 150x22 "Starsat"
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control brandPanelF0000/brandFrame QFrame 12,56 409x169
control brandPanelF0000/condorRadio QRadioButton 28,76 150x22 "Condor"
control brandPanelF0000/digiClassRadio QRadioButton 28,108 150x22 "DigiClass" checked
control brandPanelF0000/fteRadio QRadioButton 28,140 150x22 "Fte"
control brandPanelF0000/starsatRadio QRadioButton 28,172 150x22 "Starsat"
control digiClassPreview QLabel 206,78 201x121
control dish QLabel 347,11 73x25
control starnetRadio QRadioButton 28,182 150x22 "Starnet"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 28EBAA4A  date = 2007-07-09"
)rec"},
{"alphaBrandChosen", R"rec(
window 433x241 frame 437x245
title "alpha.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelA0000 velmora::app::BrandPanel 0,48 433x185
control condorPreview QLabel 206,78 201x121
control condorRadio QRadioButton 28,70 150x22 "Condor" checked
control digiClassRadio QRadioButton 28,98 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,126 150x22 "Fte"
control starnetRadio QRadioButton 28,182 150x22 "Starnet"
control starsatRadio QRadioButton 28,154 150x22 "Starsat"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 5B3BBCEF  date = 2006-8-31"
)rec"},
{"alphaBrandSaved", R"rec(
window 433x241 frame 437x245
title "alpha.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelA0000 velmora::app::BrandPanel 0,48 433x185
control condorPreview QLabel 206,78 201x121
control condorRadio QRadioButton 28,70 150x22 "Condor" checked
control digiClassRadio QRadioButton 28,98 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,126 150x22 "Fte"
control starnetRadio QRadioButton 28,182 150x22 "Starnet"
control starsatRadio QRadioButton 28,154 150x22 "Starsat"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Success!!" "ScriptGUI Version = 1.0.0  CRC = D7CFCADF  Date = 2007-2-13"
confirmation "Do You Want To Change?"
)rec"},
{"deltaBrandChosen", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatPreview QLabel 206,78 201x121
control starsatRadio QRadioButton 28,172 150x22 "Starsat" checked
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 28EBAA4A  date = 2007-07-09"
)rec"},
{"deltaBrandSaved", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatPreview QLabel 206,78 201x121
control starsatRadio QRadioButton 28,172 150x22 "Starsat" checked
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Success!!" "ScriptGUI Version = 1.0.0  CRC = 0BFD44F6 = Date = 2007-07-09"
confirmation "Do You Want To Change?"
)rec"},
{"deltaBrandSavedThenGui", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatPreview QLabel 206,78 201x121
control starsatRadio QRadioButton 28,172 150x22 "Starsat" checked
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 0BFD44F6  date = 2007-07-09"
confirmation "Do You Want To Change?"
)rec"},
{"alphaLogoOnce", R"rec(
window 433x313 frame 437x317
title "alpha.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the radio logo or background (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the radio background (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " Radioback Version = 1.0.0  CRC = 8D38108D  Date = 2007-07-09"
)rec"},
{"alphaLogoTwice", R"rec(
window 433x313 frame 437x317
title "alpha.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the radio logo or background (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the radio background (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " Radioback Version = 1.0.0  CRC = 8D38108D  Date = 2007-07-09"
)rec"},
{"betaLogoOnce", R"rec(
window 433x313 frame 437x317
title "beta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo Version = 1.0.0  CRC = 52625EA9  Date = 2007-07-09"
)rec"},
{"gammaLogoOnce", R"rec(
window 433x313 frame 437x317
title "gamma.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo Version = 1.0.0  CRC = 52625EA9  Date = 2007-07-09"
)rec"},
{"deltaLogoOnce", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo Version = 1.0.0  CRC = 52625EA9  Date = 2007-07-09"
)rec"},
{"deltaLogoTwice", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the radio logo or background (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the radio logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo_radio Version = 1.0.0  CRC = CDA5C2E6  Date = 2007-07-09"
)rec"},
{"deltaLogoThrice", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo Version = 1.0.0  CRC = 52625EA9  Date = 2007-07-09"
)rec"},
{"epsilonLogoOnce", R"rec(
window 433x313 frame 437x317
title "epsilon.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo Version = 1.0.0  CRC = 52625EA9  Date = 2007-07-09"
)rec"},
{"deltaBootPictureChosen", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control bootPicturePreview QLabel 16,56 401x226
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo Version = 1.0.0  CRC = 52625EA9  Date = 2007-07-09"
)rec"},
{"deltaRadioPictureChosen", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control radioPicturePreview QLabel 16,56 401x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the radio logo or background (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the radio logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo_radio Version = 1.0.0  CRC = CDA5C2E6  Date = 2007-07-09"
)rec"},
{"alphaBackgroundPictureChosen", R"rec(
window 433x313 frame 437x317
title "alpha.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control radioPicturePreview QLabel 16,56 401x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the radio logo or background (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the radio background (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " Radioback Version = 1.0.0  CRC = 8D38108D  Date = 2007-07-09"
)rec"},
{"deltaBootLogoSaved", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status " Success!!" " logo Version = 1.0.0  CRC = E8B7DB5F  Date = 2007-07-09"
confirmation "Do You Want To Change?"
)rec"},
{"alphaBackgroundSaved", R"rec(
window 433x313 frame 437x317
title "alpha.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the radio logo or background (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the radio background (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status " Success!!" " Radioback Version = 1.0.0  CRC = 94D508EB  Date = 2007-07-09"
confirmation "Do You Want To Change?"
)rec"},
{"alphaChunks", R"rec(
window 600x350 frame 604x354
title "alpha.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 5x9 current 0 columns 71 71 58 71 61 26 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "5 chunks, every CRC matches"
)rec"},
{"deltaChunks", R"rec(
window 600x350 frame 604x354
title "delta.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 6x9 current 0 columns 71 71 58 71 61 26 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "6 chunks, every CRC matches"
)rec"},
{"deltaChunkRowSelected", R"rec(
window 600x350 frame 604x354
title "delta.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 6x9 current 3 columns 71 71 58 71 61 26 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "6 chunks, every CRC matches"
)rec"},
{"deltaComparedWithBeta", R"rec(
window 600x350 frame 604x354
title "delta.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 6x10 current 3 columns 71 230 71 58 71 61 26 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "Against beta.bin: 4 of 6 chunks differ, 22387 bytes outside the chunks differ"
)rec"},
{"deltaComparisonEnded", R"rec(
window 600x350 frame 604x354
title "delta.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 6x9 current 3 columns 71 71 58 71 61 26 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "6 chunks, every CRC matches"
)rec"},
{"badCrcChunks", R"rec(
window 600x350 frame 604x354
title "delta.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 6x9 current 0 columns 71 71 58 71 61 29 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" disabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" disabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" disabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "6 chunks, 1 with a CRC that does not match"
)rec"},
{"badCrcRepaired", R"rec(
window 600x350 frame 604x354
title "delta.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 6x9 current 0 columns 71 71 58 71 61 26 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" disabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" disabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" disabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Success!!" "6 chunks, every CRC matches"
confirmation "Repair the CRC of this chunk?\u000a\u000a0x00010000 MaincodeC 4C9007E8 -> 9610EC8B\u000a\u000aBeware: a failing CRC can also mean the chip was read badly: a repair then hides the damage; compare with the dump as it was read, or read the chip again, before repairing."
)rec"},
{"deltaGuiUndone", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassPreview QLabel 206,78 201x121
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass" checked
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatRadio QRadioButton 28,172 150x22 "Starsat"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status " Undone" "Undone: Starsat GUI installed"
confirmation "Do You Want To Change?"
confirmation "Undo the last change?"
)rec"},
{"deltaGuiRedone", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass"
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatPreview QLabel 206,78 201x121
control starsatRadio QRadioButton 28,172 150x22 "Starsat" checked
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status " Redone" "Redone: Starsat GUI installed"
confirmation "Do You Want To Change?"
confirmation "Undo the last change?"
confirmation "Redo the change undone last?"
)rec"},
{"deltaBootLogoUndone", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status " Undone" "Undone: boot logo replaced"
confirmation "Do You Want To Change?"
confirmation "Undo the last change?"
)rec"},
{"deltaLogoThenGui", R"rec(
window 433x241 frame 437x245
title "delta.bin \u2014 Velmora"
control brandFrame QFrame 12,56 409x169
control brandPanelF0000 velmora::app::BrandPanel 0,48 433x185
control condorRadio QRadioButton 28,76 150x22 "Condor"
control digiClassPreview QLabel 206,78 201x121
control digiClassRadio QRadioButton 28,108 150x22 "DigiClass" checked
control dish QLabel 347,11 73x25
control fteRadio QRadioButton 28,140 150x22 "Fte"
control starsatRadio QRadioButton 28,172 150x22 "Starsat"
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x177
control windowStatus velmora::app::WindowStatusBar 0,222 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action saveGui "save" "Write the chosen brand's GUI (Ctrl+S); Ctrl+Z takes it back" enabled 217,3 42x39
status "Progress" "ScriptGUI Version = 1.0.0  CRC = 28EBAA4A  date = 2007-07-09"
)rec"},
{"deltaGuiThenChunks", R"rec(
window 600x350 frame 604x354
title "delta.bin \u2014 Velmora"
control chunkTable velmora::app::ChunkTable 0,48 600x280 cells 6x9 current 0 columns 71 71 58 71 61 26 63 65 66
control dish QLabel 514,11 73x25
control toolbar QToolBar 0,0 600x45
control viewArea velmora::app::ViewStack 0,45 600x286
control windowStatus velmora::app::WindowStatusBar 0,331 600x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
status "Progress" "6 chunks, every CRC matches"
)rec"},
{"deltaChunksThenLogo", R"rec(
window 433x313 frame 437x317
title "delta.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control logoFrame velmora::app::LogoPanel 7,48 418x241
control logoPicture QLabel 16,56 400x226
control toolbar QToolBar 0,0 433x45
control viewArea velmora::app::ViewStack 0,45 433x249
control windowStatus velmora::app::WindowStatusBar 0,294 433x19
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
action choosePicture "jpg" "Choose the picture for the boot logo (Ctrl+J)" enabled 217,3 34x39
action save "save" "Write the picture into the boot logo (Ctrl+S); Ctrl+Z takes it back" enabled 251,3 42x39
status "Progress" " logo Version = 1.0.0  CRC = 52625EA9  Date = 2007-07-09"
)rec"},
{"deltaGuiThenAlphaOpened", R"rec(
window 433x45 frame 437x49
title "alpha.bin \u2014 Velmora"
control dish QLabel 347,11 73x25
control toolbar QToolBar 0,0 433x45
action open "Open" "Open a firmware file (Ctrl+O)" enabled 3,3 46x39
action identify "Sw" "Identify the firmware (Ctrl+I)" enabled 49,3 34x39
action logo "Logo" "Show the logos (Ctrl+L)" enabled 83,3 42x39
action gui "Gui" "Choose the GUI brand (Ctrl+G)" enabled 125,3 34x39
action chunks "Chunks" "Show the chunk table (Ctrl+K)" enabled 159,3 58x39
)rec"},
};
// clang-format on

QString Size(QSize size) {
    // Gives width and height as the records write them: 433 by 45 becomes "433x45".
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Gives the top left corner and then the size: a rectangle at 347,11 that is 73 wide and 25 high
// becomes "347,11 73x25". The text from Size holds no percent sign, so putting it in last cannot
// disturb the other place markers.
QString Rect(QRect rect) {
    return QStringLiteral("%1,%2 %3").arg(rect.x()).arg(rect.y()).arg(Size(rect.size()));
}

// Turns a running window into lines of text and checks them against the table. RecordControls
// works for any widget and serves the about box as well; RecordWindow builds on it and adds what
// only the main window has. Compare and Shoot then take the state's name as the key for the table
// row and the picture file. StartStill has to come before recording, as it creates the window and
// stops its animation.
class StateRecorder : public WindowTest {
  protected:
    // A text in quotes, in printable ASCII, with the test's folder named $DIR.
    QString Quoted(const QString& text) const {
        // The folder belongs to this run of the test, so its path must not reach a record that is
        // compared with fixed text.
        const QString folder = QString::fromStdString(temp_.path().string());
        QString plain = text;
        // The folder is replaced before anything is escaped, while the path still stands in the
        // text as it was given. A file quadrants.jpg in it would read $DIR/quadrants.jpg.
        plain.replace(folder, QStringLiteral("$DIR"));
        QString quoted = QStringLiteral("\"");
        // The loop goes by UTF-16 units, so a character outside the basic plane would be written
        // as two escapes.
        for (const QChar c : plain) {
            // A quote or a backslash gets a backslash in front, so the end of the quoted text
            // stays clear and a real backslash cannot be mistaken for the start of an escape.
            if (c == u'"' || c == u'\\') {
                quoted += u'\\';
                quoted += c;
            } else if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
                quoted += c;
            } else {
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            }
        }
        return quoted + u'"';
    }

    // The window's size and its visible named controls, one line each in the order of their
    // names. Two controls of one name are told apart by their nearest named ancestor.
    QStringList RecordControls(const QWidget& window) const {
        // Two passes are needed: the first collects the controls to record and counts their names,
        // the second writes the lines. Whether a name needs its owner in front is known only after
        // all controls have been counted.
        std::vector<const QWidget*> shown;
        QMap<QString, int> named;
        // findChildren searches all levels below the window, not only its direct children. The
        // order it returns depends on how the widgets were created, which is why the lines are
        // sorted later.
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            // Unnamed widgets are skipped, and so are those whose names start with qt_, a prefix
            // Qt gives to its own inner parts such as the viewport of a scroll area. isVisibleTo
            // asks whether the control shows whenever the window does, so the answer does not
            // depend on the window itself being on screen.
            const QString name = control->objectName();
            // A control of no size shows nothing, wherever it stands.
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
                !control->isVisibleTo(&window) || control->size().isEmpty()) {
                continue;
            }
            shown.push_back(control);
            // Only controls that passed the filter are counted, and operator[] starts a new name
            // at zero. With one brand panel showing, condorRadio is counted once; with both
            // showing, twice.
            ++named[name];
        }
        QStringList lines;
        for (const QWidget* control : shown) {
            QString name = control->objectName();
            // A name is qualified only if it is shared among the visible controls. In
            // bothLayoutsGui the radio button becomes brandPanelA0000/condorRadio, while
            // starnetRadio, which shows once, keeps its plain name.
            if (named[name] > 1) {
                // The climb starts at the parent and passes over unnamed widgets. It has no stop
                // at the top, so a control with a shared name must have a named ancestor.
                const QWidget* owner = control->parentWidget();
                while (owner->objectName().isEmpty()) owner = owner->parentWidget();
                name = owner->objectName() + u'/' + name;
            }
            // The three texts go into one arg call, which fills all the markers in a single pass,
            // so a percent sign in a name would not be taken for another marker. The position is
            // relative to the window rather than the parent, so a control moves in the record when
            // any container around it moves.
            QString line = QStringLiteral("control %1 %2 %3")
                               .arg(name, QString::fromLatin1(control->metaObject()->className()),
                                    Rect(GeometryInWindow(*control)));
            // A label that holds a picture or a movie has no text and gets nothing added, as with
            // dish and the previews.
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                if (!label->text().isEmpty()) line += u' ' + Quoted(label->text());
            }
            // The text of a button is recorded even if it is empty, and the word "checked" follows
            // only when it applies. In the records this shows which brand is chosen, as in
            // "Condor" checked.
            if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
                line += u' ' + Quoted(button->text());
                if (button->isChecked()) line += QStringLiteral(" checked");
            }
            // A table adds its rows and columns, the current row and the column widths, for
            // example cells 6x9 current 3. Rows count from zero, and a table without a current row
            // would give -1.
            if (const auto* table = qobject_cast<const QTableView*>(control)) {
                line += QStringLiteral(" cells %1x%2 current %3 columns")
                            .arg(table->model()->rowCount())
                            .arg(table->model()->columnCount())
                            .arg(table->currentIndex().row());
                // The widths follow the columns of the model, so a change in their number or in
                // the text they have to fit shows here. The sixth column is 26 wide when every CRC
                // matches and 29 when one does not.
                for (int column = 0; column < table->model()->columnCount(); ++column) {
                    line +=
                        QStringLiteral(" %1").arg(table->horizontalHeader()->sectionSize(column));
                }
            }
            lines << line;
        }
        // All the lines begin with "control ", so sorting whole lines puts them in the order of
        // their names and makes the record independent of the order of creation.
        lines.sort();
        // The window line is put in front after sorting; added earlier, it would be sorted in
        // among the rest. The frame size includes the border drawn around the window: 433x45
        // inside a frame of 437x49 leaves 4 pixels more each way.
        lines.prepend(QStringLiteral("window %1 frame %2")
                          .arg(Size(window.size()), Size(window.frameGeometry().size())));
        return lines;
    }

    // The main window's record: its title, its controls, its toolbar's actions with their
    // buttons, left to right, what its status bar says, and the dialog boxes shown.
    QStringList RecordWindow() const {
        // window_ is dereferenced unchecked, so the fixture must have started the window before a
        // record is taken.
        const MainWindow& window = *window_;
        QStringList lines = RecordControls(window);
        // Index 1 is right behind the window line, which RecordControls returns first even if no
        // control is visible, so the position exists in every case.
        lines.insert(1, QStringLiteral("title ") + Quoted(window.windowTitle()));
        const auto* toolbar = Find<QToolBar>(window, QStringLiteral("toolbar"));
        // The toolbar lists its actions in the order of its buttons, so this part of the record is
        // left unsorted: a button that changes places shows up as lines that changed places.
        for (QAction* action : toolbar->actions()) {
            // Hidden actions are left out, which is why choosePicture and save are missing from
            // the record of the started window. An action without an object name has nothing to be
            // recorded under.
            if (action->objectName().isEmpty() || !action->isVisible()) continue;
            // A disabled action stays in the record and is marked as such, as with identify, logo
            // and gui in badCrcChunks. The rectangle is that of the button the toolbar made for
            // the action, since an action has no place of its own.
            lines << QStringLiteral("action %1 %2 %3 %4 %5")
                         .arg(action->objectName(), Quoted(action->text()),
                              Quoted(action->toolTip()),
                              action->isEnabled() ? QStringLiteral("enabled")
                                                  : QStringLiteral("disabled"),
                              Rect(GeometryInWindow(*toolbar->widgetForAction(action))));
        }
        // The status bar exists even while it is hidden, so its texts are read only if it shows;
        // otherwise the record has no status line, as in the states where a file has just been
        // opened.
        const WindowStatusBar& status = *StatusBarOf(window);
        if (status.isVisibleTo(&window)) {
            // The first text is the state, such as "Progress", and the second is the line about
            // the chunk. Both are quoted because some begin with a space, as " Undone" does, and
            // that space is part of what is compared.
            lines << QStringLiteral("status ") + Quoted(status.state()) + u' ' +
                         Quoted(status.chunkLine().text());
        }
        // The boxes the steps showed, kind by kind.
        const std::pair<const char*, const std::vector<QString>*> boxes[] = {
            {"error", &dialogs_.errors},
            {"message", &dialogs_.messages},
            {"information", &dialogs_.informations},
            {"confirmation", &dialogs_.confirmations},
        };
        // The boxes are grouped by kind, not by time. Two confirmations keep the order of their
        // list, but a record does not tell whether a message came before or after a confirmation.
        for (const auto& [kind, texts] : boxes) {
            for (const QString& text : *texts) lines << QLatin1String(kind) + u' ' + Quoted(text);
        }
        return lines;
    }

    // Compares the record with the table's row of the state; prints it as a row of the
    // table when asked.
    static void Compare(std::string_view state, const QStringList& lines) {
        // The lines are joined between two line breaks to match the raw literals, whose text
        // begins after the opening line and ends before the closing one. The lines a and b give
        // "\na\nb\n".
        const std::string record = ('\n' + lines.join(u'\n') + u'\n').toStdString();
        // Any value that is not empty turns the printing on, so 0 does too.
        if (!qEnvironmentVariableIsEmpty("VELMORA_STATE_DUMP")) {
            // The row is printed before the lookup, so a state that has no row yet is printed as
            // well and can be pasted into the table. The rec delimiter lets a record contain
            // quotes and closing parentheses without ending the literal.
            std::cout << "{\"" << state << "\", R\"rec(" << record << ")rec\"},\n";
        }
        // The names are compared as text, not as pointers, so the literal in the list of states
        // and the one in the table need not be the same object.
        const auto* row =
            std::find_if(std::begin(kExpected), std::end(kExpected),
                         [&](const ExpectedState& entry) { return entry.name == state; });
        // Without a row there is nothing to compare with, and reading the end pointer would be out
        // of range. The failure names the state, so one that was added without a record does not
        // pass silently.
        if (row == std::end(kExpected)) {
            ADD_FAILURE() << "no expected record of the state " << state;
            return;
        }
        // The table's text is the first argument, so it counts as the expected side of the diff.
        EXPECT_EQ(row->record, record);  // the diff shows what changed since as +
    }

    // The picture of the state, when VELMORA_STATE_SHOTS names a folder to save it in.
    static void Shoot(std::string_view state, const QWidget& window) {
        // An unset variable reads as an empty string, so unset and empty both mean that no picture
        // is wanted.
        const QString folder = qEnvironmentVariable("VELMORA_STATE_SHOTS");
        if (folder.isEmpty()) return;
        // mkpath creates missing parent folders too and also succeeds if the folder is already
        // there, so every state can call it.
        ASSERT_TRUE(QDir().mkpath(folder));
        // The name is passed with its length, because a string_view need not end in a zero byte.
        // The state deltaGui becomes deltaGui.png in the folder.
        const QString file = QDir(folder).filePath(
            QString::fromUtf8(state.data(), static_cast<qsizetype>(state.size())) +
            QStringLiteral(".png"));
        // grab draws the widget with its children into a pixmap. It is not a const function, hence
        // the cast, though the callers hand over the window just to be looked at.
        ASSERT_TRUE(const_cast<QWidget&>(window).grab().save(file, "PNG"));
    }

    // The window started, its toolbar's animation held on its first frame: a picture of
    // the window is the same each time.
    void StartStill() {
        // The movie is looked up only after this call, since the window and its dish label do not
        // exist before it.
        Start();
        QMovie* animation = Find<QLabel>(Window(), QStringLiteral("dish"))->movie();
        ASSERT_NE(animation, nullptr);
        // The movie is stopped before it is set back to frame 0. If it kept running, it could move
        // on to another frame before the picture is taken.
        animation->stop();
        animation->jumpToFrame(0);
    }
};

// Breaks a circle: WindowState holds a function that takes this class by reference, while the
// class itself derives from an interface on WindowState. A reference needs no more than the
// declared name.
class WindowStatesTest;

// A state of the window: its name, and what a user does from the start to reach it.
struct WindowState {
    // Serves as the key into kExpected, as the file name of the picture and as the last part of
    // the test's name. GoogleTest accepts only letters, digits and underscores there and wants
    // each name once.
    const char* name;
    // Runs on a window that has just been started, so the steps must open any file they need
    // themselves. Each confirmation they cause needs an answer queued beforehand.
    std::function<void(WindowStatesTest&)> steps;
};

// GoogleTest finds this function through the namespace of WindowState and uses it to print the
// parameter. Without it the parameter of a failing test would be shown as raw bytes.
void PrintTo(const WindowState& state, std::ostream* out) {
    *out << state.name;
}

// The fixture of the parameterised test, and also the set of moves the steps are written in. The
// steps are lambdas and free functions outside the class, so they can use only public members; the
// using lines make three functions of the base fixture public for them. dialogs_ and temp_ stay
// behind the functions here.
class WindowStatesTest : public StateRecorder, public ::testing::WithParamInterface<WindowState> {
  public:
    using WindowTest::OpenCopyOf;
    using WindowTest::PickPicture;
    using WindowTest::Save;

    // Triggers the command by the object name of its action rather than by its button. This also
    // reaches commands that have no button in the records, such as compare, undo and repairCrcs.
    // trigger calls directly connected slots before it returns, so any dialog answers must already
    // be queued.
    void Press(const char* action) { ActionNamed(Window(), action)->trigger(); }
    // The next confirmation is answered Yes.
    void Yes() { dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes); }
    // The layout is needed because both brand panels have radio buttons of the same names. click
    // changes the choice and sends the signals as a click by the user would, which setting the
    // checked state directly would not fully do.
    void Click(Layout layout, Brand brand) { BrandRadio(Window(), layout, brand)->click(); }
    // The delta sample with the 0xA0000 layout's mark as well: an image of both layouts.
    void OpenBothLayouts() {
        // The bytes are changed in memory and handed to OpenCopyOf, so the sample file itself
        // keeps its content for the other states.
        std::vector<std::uint8_t> both = ReadFile(SamplePath("delta"));
        const std::string script = "Script";
        // Writes the six letters over the bytes 0xA0010 to 0xA0015. std::copy does not check the
        // target, so the sample has to be longer than that. The mark this sample has for the other
        // layout is left as it is, so gui then shows both panels.
        std::copy(script.begin(), script.end(), both.begin() + 0xA0010);
        OpenCopyOf("delta", &both);
    }
    // A picture of four coloured quadrants chosen for the slot.
    void Pick(int slot) {
        // The picture lies in the test's own folder, the one that Quoted would replace if its path
        // appeared in a text.
        const std::string picture = temp_.file("quadrants.jpg");
        // The file has to exist before the next line offers it as the user's choice.
        WriteFile(picture, logo::testing::QuadrantJpeg(200, 100));
        // The slot decides where the picture goes: in the records, slot 1 shows up in
        // bootPicturePreview and slot 2 in radioPicturePreview.
        PickPicture(slot, picture);
    }
    // The delta sample with its second chunk's name changed under its CRC.
    void OpenWithABadCrc() {
        std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
        // Flipping the bit 0x20 changes the case of a letter: m (0x6D) becomes M (0x4D), so
        // maincodeC reads MaincodeC in the repair question. The stored CRC is left alone and no
        // longer matches. 0x10000 is where the chunk starts, and the offset added to it leads to
        // its name.
        bytes[0x10000 + firmware::kChunkNameAt] ^= 0x20;
        // The changed bytes are opened under the sample's name, so the title in the records still
        // says delta.bin.
        OpenCopyOf("delta", &bytes);
    }
    // Rows count from zero, so row 3 is the fourth chunk. The row also becomes the current one,
    // which is what the record shows.
    void SelectRow(int row) { ChunkTableOf(Window())->selectRow(row); }
    void CompareWith(const char* family) {
        // The file to compare with is queued first, because the command asks for it while it is
        // being triggered. It is the sample itself, whose name then stands in the status line as
        // "Against beta.bin".
        dialogs_.fileChoices.push_back(QString::fromStdString(SamplePath(family)));
        Press("compare");
    }
};

using S = WindowStatesTest;

// The common beginning of most states: opens a sample and then triggers the commands in the order
// given. The same command may be given more than once, as "logo" is to move on to the next logo.
void OpenAndPress(S& s, const char* family, std::initializer_list<const char*> actions) {
    s.OpenCopyOf(family);
    for (const char* action : actions) s.Press(action);
}

// Ends with another brand written into the delta image. It is shared by the states for saving, for
// showing the GUI again, for undo and for redo, so all four start from the same change. It uses up
// the one answer it queues.
void InstallStarsatInDelta(S& s) {
    OpenAndPress(s, "delta", {"gui"});
    // Delta starts with another brand checked, so this choice makes the save a real change: the
    // CRC in the status line goes from 28EBAA4A to 0BFD44F6.
    s.Click(Layout::F0000, Brand::Starsat);
    // Queued before Save, which asks "Do You Want To Change?" and needs the answer at that moment.
    s.Yes();
    // The target must belong to the layout clicked above, as each layout has its own save target.
    s.Save(SaveTarget::GuiF0000);
}

// Ends with a new boot logo in the delta image, where the CRC in the status line goes from
// 52625EA9 to E8B7DB5F. The state that undoes the change starts from here too.
void SaveBootLogoOfDelta(S& s) {
    OpenAndPress(s, "delta", {"logo"});
    // Slot 1 is the boot picture. One press of logo on delta has brought up the boot logo, so slot
    // and target agree.
    s.Pick(1);
    s.Yes();
    s.Save(SaveTarget::BootLogo);
}

// Each entry is run as a test of its own with a newly started window, so no state builds on the
// one before it and the order has no effect on the records. The lambdas capture nothing; all they
// work on comes in through the fixture. A new entry needs a row of the same name in kExpected.
const WindowState kStates[] = {
    {"started", [](S&) {}},
    {"alphaOpened", [](S& s) { s.OpenCopyOf("alpha"); }},
    {"betaOpened", [](S& s) { s.OpenCopyOf("beta"); }},
    {"gammaOpened", [](S& s) { s.OpenCopyOf("gamma"); }},
    {"deltaOpened", [](S& s) { s.OpenCopyOf("delta"); }},
    {"epsilonOpened", [](S& s) { s.OpenCopyOf("epsilon"); }},
    {"deltaIdentified", [](S& s) { OpenAndPress(s, "delta", {"identify"}); }},

    {"alphaGui", [](S& s) { OpenAndPress(s, "alpha", {"gui"}); }},
    {"betaGui", [](S& s) { OpenAndPress(s, "beta", {"gui"}); }},
    {"gammaGui", [](S& s) { OpenAndPress(s, "gamma", {"gui"}); }},
    {"deltaGui", [](S& s) { OpenAndPress(s, "delta", {"gui"}); }},
    {"epsilonGui", [](S& s) { OpenAndPress(s, "epsilon", {"gui"}); }},
    {"bothLayoutsGui",
     [](S& s) {
         s.OpenBothLayouts();
         // Both panels then stand on the same rectangle, 0,48 433x185, so this is the state in
         // which controls of one name meet and get their panel's name in front. No save is offered
         // here.
         s.Press("gui");
     }},
    {"alphaBrandChosen",
     [](S& s) {
         OpenAndPress(s, "alpha", {"gui"});
         // Alpha shows the panel of the 0xA0000 layout, so the click must name that layout. Only
         // the choice and the preview change: the CRC stays 5B3BBCEF, since nothing has been
         // written.
         s.Click(Layout::A0000, Brand::Condor);
     }},
    {"alphaBrandSaved",
     [](S& s) {
         OpenAndPress(s, "alpha", {"gui"});
         s.Click(Layout::A0000, Brand::Condor);
         // One answer for the one question the save asks. An answer left over would fail the test
         // after the steps.
         s.Yes();
         // Now the image is changed: the state turns from "Progress" to "Success!!" and the CRC
         // from 5B3BBCEF to D7CFCADF.
         s.Save(SaveTarget::GuiA0000);
     }},
    {"deltaBrandChosen",
     [](S& s) {
         OpenAndPress(s, "delta", {"gui"});
         // Stops before the save, so the record has the new preview together with the old CRC,
         // 28EBAA4A. Set beside deltaBrandSaved, it separates what the choice does from what the
         // save does.
         s.Click(Layout::F0000, Brand::Starsat);
     }},
    {"deltaBrandSaved", InstallStarsatInDelta},
    {"deltaBrandSavedThenGui",
     [](S& s) {
         InstallStarsatInDelta(s);
         // Shows the GUI once more after the save. The state goes back to "Progress" while the CRC
         // stays 0BFD44F6 and the new brand stays checked, so the view follows the changed image.
         s.Press("gui");
     }},

    {"alphaLogoOnce", [](S& s) { OpenAndPress(s, "alpha", {"logo"}); }},
    {"alphaLogoTwice",
     [](S& s) {
         // The second press gives the same record as the first apart from the state's name: the
         // radio background stays in view.
         OpenAndPress(s, "alpha", {"logo", "logo"});
     }},
    {"betaLogoOnce", [](S& s) { OpenAndPress(s, "beta", {"logo"}); }},
    {"gammaLogoOnce", [](S& s) { OpenAndPress(s, "gamma", {"logo"}); }},
    {"deltaLogoOnce", [](S& s) { OpenAndPress(s, "delta", {"logo"}); }},
    {"deltaLogoTwice",
     [](S& s) {
         // The second press moves from the boot logo to the radio logo: the CRC changes from
         // 52625EA9 to CDA5C2E6, and the tips of both picture buttons change with it.
         OpenAndPress(s, "delta", {"logo", "logo"});
     }},
    {"deltaLogoThrice",
     [](S& s) {
         // The third press comes round to the boot logo again, with the same lines as after the
         // first.
         OpenAndPress(s, "delta", {"logo", "logo", "logo"});
     }},
    {"epsilonLogoOnce", [](S& s) { OpenAndPress(s, "epsilon", {"logo"}); }},
    {"deltaBootPictureChosen",
     [](S& s) {
         OpenAndPress(s, "delta", {"logo"});
         // The preview takes the place of logoPicture and is 401 pixels wide instead of 400. The
         // status line keeps the CRC of the logo still in the image, as choosing a picture writes
         // nothing.
         s.Pick(1);
     }},
    {"deltaRadioPictureChosen",
     [](S& s) {
         // Two presses are needed, because the picture for the radio logo is offered only once
         // that logo is in view.
         OpenAndPress(s, "delta", {"logo", "logo"});
         // Slot 2 holds the picture for the radio logo on delta and for the radio background on
         // alpha; the save action's tip tells which of them would be written.
         s.Pick(2);
     }},
    {"alphaBackgroundPictureChosen",
     [](S& s) {
         // One press is enough here, since alpha's first logo view is already the radio
         // background.
         OpenAndPress(s, "alpha", {"logo"});
         s.Pick(2);
     }},
    {"deltaBootLogoSaved", SaveBootLogoOfDelta},
    {"alphaBackgroundSaved",
     [](S& s) {
         OpenAndPress(s, "alpha", {"logo"});
         s.Pick(2);
         // The answer must be waiting before Save is called, as the question comes up within that
         // call.
         s.Yes();
         // After the save the preview gives way to logoPicture again, which shows the image's own
         // content, and the CRC has gone from 8D38108D to 94D508EB.
         s.Save(SaveTarget::RadioBackground);
     }},

    {"alphaChunks", [](S& s) { OpenAndPress(s, "alpha", {"chunks"}); }},
    {"deltaChunks", [](S& s) { OpenAndPress(s, "delta", {"chunks"}); }},
    {"deltaChunkRowSelected",
     [](S& s) {
         OpenAndPress(s, "delta", {"chunks"});
         // The table opens with row 0 current; selecting another one proves that the record
         // follows the selection and gives the next two states a row to keep.
         s.SelectRow(3);
     }},
    {"deltaComparedWithBeta",
     [](S& s) {
         OpenAndPress(s, "delta", {"chunks"});
         // Selected before the comparison so that the record can show the selection is kept: the
         // current row is still 3 although the table has gained a column.
         s.SelectRow(3);
         // The comparison adds one column, 230 wide, in second place, which makes 10 instead of 9,
         // and the status line changes to the count of chunks that differ.
         s.CompareWith("beta");
     }},
    {"deltaComparisonEnded",
     [](S& s) {
         OpenAndPress(s, "delta", {"chunks"});
         s.SelectRow(3);
         s.CompareWith("beta");
         // Takes the extra column away again. The record is then the same as in
         // deltaChunkRowSelected, with row 3 still current, so the comparison leaves nothing
         // behind.
         s.Press("endComparison");
     }},

    {"badCrcChunks",
     [](S& s) {
         s.OpenWithABadCrc();
         // The chunk table is still open to an image with a failing CRC, while identify, logo and
         // gui are disabled. That is why this state goes through this command.
         s.Press("chunks");
     }},
    {"badCrcRepaired",
     [](S& s) {
         s.OpenWithABadCrc();
         s.Press("chunks");
         // Queued after the table is open and before the repair, whose question is the only one in
         // this state.
         s.Yes();
         // The stored CRC is replaced, 4C9007E8 by 9610EC8B, and the changed name stays as it is.
         // The table then reports that every CRC matches, yet identify, logo and gui are still
         // disabled in the record.
         s.Press("repairCrcs");
     }},

    {"deltaGuiUndone",
     [](S& s) {
         InstallStarsatInDelta(s);
         // The answer queued for the save has been used, so undo needs one of its own for "Undo
         // the last change?".
         s.Yes();
         // The brand checked before the save is checked again and its preview is back. The status
         // line names the change that was undone instead of giving a CRC.
         s.Press("undo");
     }},
    {"deltaGuiRedone",
     [](S& s) {
         InstallStarsatInDelta(s);
         // Each of the three steps asks its own question, so each gets its answer just before it:
         // the save inside the helper, then undo, then redo.
         s.Yes();
         s.Press("undo");
         s.Yes();
         // Redo works only on a change that has been undone, so it must follow the undo. The saved
         // brand is checked again, and the record lists the three questions in the order they were
         // asked.
         s.Press("redo");
     }},
    {"deltaBootLogoUndone",
     [](S& s) {
         SaveBootLogoOfDelta(s);
         s.Yes();
         // The logo view stays open through the undo, with its picture and save buttons still
         // offered; only the state and the status line report it.
         s.Press("undo");
     }},

    // The views taking turns, and a file opened over a view.
    {"deltaLogoThenGui",
     [](S& s) {
         // The GUI view replaces the logo view completely: the window shrinks from 313 to 241 in
         // height, and saveGui takes the place of choosePicture and save.
         OpenAndPress(s, "delta", {"logo", "gui"});
     }},
    {"deltaGuiThenChunks",
     [](S& s) {
         // Going to the chunk table withdraws the offer to save the GUI and widens the window from
         // 433 to 600 pixels.
         OpenAndPress(s, "delta", {"gui", "chunks"});
     }},
    {"deltaChunksThenLogo",
     [](S& s) {
         // The other direction: the window has to come back from 600x350 to 433x313, and the
         // record equals that of deltaLogoOnce, with nothing left from the table.
         OpenAndPress(s, "delta", {"chunks", "logo"});
     }},
    {"deltaGuiThenAlphaOpened",
     [](S& s) {
         OpenAndPress(s, "delta", {"gui"});
         // Opening a file closes the view of the one before it: the window goes back to the bare
         // toolbar, 433x45, without status bar or save button, and the title names alpha.bin. The
         // record is the same as in alphaOpened.
         s.OpenCopyOf("alpha");
     }},
};

// Runs once for each entry of kStates: starts the window, carries out the steps, lets pending
// events finish and then takes the record. The picture comes last, so it shows the same moment as
// the record.
TEST_P(WindowStatesTest, EveryControlStandsWhereItStood) {
    const WindowState& state = GetParam();
    StartStill();
    state.steps(*this);
    // Qt posts layout requests as events, so without this call the positions could still be those
    // from before the last command.
    QApplication::processEvents();  // what the user sees once the command is done
    // The text after << is evaluated only if the check fails, so front is not called on an empty
    // list. An error box also ends up in the record, but here it is reported by its own words.
    EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    // An answer still in the queue means that a step expected a question which never came, even if
    // the window looks right.
    EXPECT_TRUE(dialogs_.confirmAnswers.empty());
    Compare(state.name, RecordWindow());
    // A record that differs does not stop the test, so the picture of a changed state is still
    // saved and can be looked at.
    Shoot(state.name, Window());
}

// The entry's name becomes the end of the test's name, so a single state can be run with a filter
// ending in, say, /deltaGui. Without the last argument the tests would carry numbers that shift
// with every entry inserted.
INSTANTIATE_TEST_SUITE_P(States, WindowStatesTest, ::testing::ValuesIn(kStates),
                         [](const auto& state) { return std::string(state.param.name); });

using AboutBoxStateTest = StateRecorder;

// The about box the start shows, as the program shows it: over the window, in its look.
TEST_F(AboutBoxStateTest, TheAboutBoxStandsWhereItStood) {
    // Set only inside the callback. If no box appeared, the comparison would never run and the
    // test would pass without having checked anything; the last line prevents that.
    bool shown = false;
    // The box exists only while the start is running, so it has to be recorded from this callback,
    // which must be in place before StartStill.
    dialogs_.whileModal = [&] {
        const QDialog& about = *dialogs_.shownModal;
        shown = about.objectName() == QStringLiteral("aboutDialog");
        // RecordControls is enough here: the title, toolbar and status bar that RecordWindow adds
        // belong to the main window. The box has no visible control with a name of the program's,
        // so its record is the window line alone.
        Compare("aboutBox", RecordControls(about));
        Shoot("aboutBox", about);
    };
    StartStill();
    // The callback refers to a local variable of this test, so it is taken away before that
    // variable goes out of scope.
    dialogs_.whileModal = nullptr;
    EXPECT_TRUE(shown);
}

// A row of the table no state has is a state the test lost.
TEST(WindowStatesTableTest, EveryExpectedRecordBelongsToAState) {
    // Checks the direction the other tests cannot: a state without a row fails in Compare, but a
    // row without a state would simply never be looked up.
    for (const ExpectedState& row : kExpected) {
        SCOPED_TRACE(std::string(row.name));
        // The about box is allowed by name because its record is taken by its own test and not by
        // an entry of kStates.
        EXPECT_TRUE(row.name == "aboutBox" ||
                    std::any_of(std::begin(kStates), std::end(kStates),
                                [&](const WindowState& state) { return state.name == row.name; }));
    }
}

}  // namespace
}  // namespace velmora::app::testing
