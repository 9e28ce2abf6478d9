// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/resources/WindowResources.h"

#include <QFile>
#include <string_view>

#include "app/resources/ResourceNames.h"
#include "common/Error.h"

namespace velmora::resources {
namespace {

// The view's length is passed along because a view need not end in a null character.
QString ResourcePath(std::string_view file) {
    return QStringLiteral(":/velmora/") +
           QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
}

}  // namespace

QString ToolbarIconPath(int iconIndex) {
    // The temporary string outlives this call, and the result holds its own copy of the text, so
    // no view dangles.
    return ResourcePath(ToolbarIconFile(iconIndex));
}
QString BrandPreviewPath(brandgui::Brand brand) {
    return ResourcePath(PreviewOf(brand).file);
}
QString AnimationPath() {
    return ResourcePath(kAnimationFile);
}
QString SkinPath() {
    return ResourcePath(kSkinFile);
}
QString ProgramIconPath() {
    return ResourcePath(kProgramIconFile);
}

// Throws when the resource cannot be opened, so a missing skin is not mistaken for an empty style
// sheet.
QString LoadSkin() {
    QFile skin(SkinPath());
    if (!skin.open(QIODevice::ReadOnly)) {
        throw Error("Cannot read the window skin " + SkinPath().toStdString() + ": " +
                    skin.errorString().toStdString());
    }
    return QString::fromUtf8(skin.readAll());
}

}  // namespace velmora::resources
