// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/LastOpenFolder.h"

#include <QFileInfo>
#include <QSettings>

#include "app/instance/InstanceStore.h"

namespace velmora::app {
namespace {

// Keeps the folder of a file under one key of the per-user INI file, as in "/data/fw/a.bin" stored
// as "/data/fw".
const QString kLastOpenFolderKey = QStringLiteral("OpenDialog/LastFolder");

}  // namespace

void RememberOpenFolder(const QString& fileName) {
    // No sync() is needed: the destructor of `store` writes the change out on return.
    QSettings store(InstanceStoreFile(), QSettings::IniFormat);
    store.setValue(kLastOpenFolderKey, QFileInfo(fileName).absolutePath());
}

QString RememberedOpenFolder() {
    const QSettings store(InstanceStoreFile(), QSettings::IniFormat);
    const QString folder = store.value(kLastOpenFolderKey).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
    return folder;
}

}  // namespace velmora::app
