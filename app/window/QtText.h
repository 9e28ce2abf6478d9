// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <string>
#include <string_view>

namespace velmora::app {

// The window's fixed texts are UTF-8 string views; Qt wants QString.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Chunk texts are bytes, each shown as the character of the same number.
inline QString BytesAsText(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A file name as the file system holds it (bytes, not necessarily UTF-8), as the dialogs and
// labels show it.
inline QString FileNameText(const std::string& fileName) {
    return QFile::decodeName(QByteArray::fromStdString(fileName));
}

// The file name a dialog or label holds, as the engine and the file system take it.
inline std::string EngineFileName(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// The folder that holds the file.
inline QString FolderOf(const std::string& fileName) {
    return QFileInfo(FileNameText(fileName)).absolutePath();
}

}  // namespace velmora::app
