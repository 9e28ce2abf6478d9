// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velmora::app {

// What the window keeps across runs in the program's settings file (InstanceStoreFile). A
// settings file that cannot be written loses the setting silently: nothing the user did
// failed.

// The folders the file dialogs start in: that of the firmware file opened last (Open), and
// that of the picture chosen last (jpg).
enum class RememberedFolder { Firmware, Picture };

// Keeps the folder of `fileName`, a file the user has just chosen.
void RememberFolder(RememberedFolder kind, const QString& fileName);

// The folder kept last; empty when none was kept or it is no longer a folder, so that the
// dialog starts where it would without it.
QString RememberedFolderOf(RememberedFolder kind);

// Whether the logo save encodes the sharpest logo that fits (the user's choice, off until
// the user turns it on).
void RememberSharpestLogo(bool on);
bool RememberedSharpestLogo();

}  // namespace velmora::app
