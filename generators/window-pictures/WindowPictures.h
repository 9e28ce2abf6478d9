// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace velmora::resources {

// Draws the main window's pictures and writes them under `directory` by their resource
// names (icons/icon00.png .., animation.gif, previews/preview-condor.jpg .., velmora.png),
// and the program icon in each installed size (hicolor/16x16/apps/velmora.png ..). The
// same build draws the same bytes every time. Needs a
// QGuiApplication for the fonts; throws velmora::Error naming the file that failed.
void WriteWindowPictures(const std::filesystem::path& directory);

}  // namespace velmora::resources
