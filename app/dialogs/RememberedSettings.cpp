// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogs/RememberedSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <array>

#include "app/instance/InstanceStore.h"
#include "common/TableLookup.h"

namespace velmora::app {
namespace {

// Keeps the file dialogs' folders and the logo choice in the per-user INI file. A table gives each
// kind of folder its key, and the public functions reach the file through Store(), whose temporary
// QSettings writes a change out when it is destroyed at the end of the statement.
struct FolderKey {
    RememberedFolder kind;
    const char* key;
};

// KeyOf finds its keys only here, so a new RememberedFolder needs a row. The Firmware key is also
// the one LastOpenFolder.cpp uses: both share one stored value.
constexpr std::array<FolderKey, 2> kFolderKeys{{
    {RememberedFolder::Firmware, "OpenDialog/LastFolder"},
    {RememberedFolder::Picture, "PictureDialog/LastFolder"},
}};

QString KeyOf(RememberedFolder kind) {
    return QString::fromLatin1(
        RowWhere(kFolderKeys, [kind](const FolderKey& row) { return row.kind == kind; }).key);
}

const QString kSharpestLogoKey = QStringLiteral("LogoSave/SharpestThatFits");

// QSettings can be neither copied nor moved; returning it works because C++17 builds the object
// directly in the caller's place.
QSettings Store() {
    return QSettings(InstanceStoreFile(), QSettings::IniFormat);
}

}  // namespace

void RememberFolder(RememberedFolder kind, const QString& fileName) {
    Store().setValue(KeyOf(kind), QFileInfo(fileName).absolutePath());
}

QString RememberedFolderOf(RememberedFolder kind) {
    const QString folder = Store().value(KeyOf(kind)).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
    return folder;
}

void RememberSharpestLogo(bool on) {
    Store().setValue(kSharpestLogoKey, on);
}

bool RememberedSharpestLogo() {
    return Store().value(kSharpestLogoKey, false).toBool();
}

}  // namespace velmora::app
