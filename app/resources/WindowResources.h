// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "brandgui/GuiKinds.h"

namespace velmora::resources {

// Paths of the main window's pictures and skin inside the Qt resource "velmora_window".
// Linking velmora_window_resources is enough to carry them; no Q_INIT_RESOURCE is needed.

QString ToolbarIconPath(int iconIndex);           // ":/velmora/icons/icon00.png" .. icon16
QString BrandPreviewPath(brandgui::Brand brand);  // ":/velmora/previews/preview-condor.jpg" ..
QString AnimationPath();                          // ":/velmora/animation.gif"
QString SkinPath();                               // ":/velmora/skin.qss"
QString ProgramIconPath();                        // ":/velmora/velmora.png"

// The window's style sheet, read from the resource.
QString LoadSkin();

}  // namespace velmora::resources
