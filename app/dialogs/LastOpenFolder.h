// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velmora::app {

// The folder of the firmware file opened last, kept across runs in the program's settings
// file (InstanceStoreFile), so that the next run's Open dialog starts where the user was.

// Keeps the folder of `fileName`, a file the window has just opened. A settings file that
// cannot be written loses the folder silently: nothing the user did failed.
void RememberOpenFolder(const QString& fileName);

// The folder kept last; empty when none was kept or it is no longer a folder, so that the
// dialog starts where it would without it.
QString RememberedOpenFolder();

}  // namespace velmora::app
