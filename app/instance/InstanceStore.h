// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace velmora::app {

// What the first copy publishes so that a later copy can find it: its process id and the
// native id of its main window.
struct InstanceHandles {
    std::int64_t FirstApplicationHandle;
    std::int64_t FirstFormHandle;
};

// What the user is told when the handles cannot be read or written.
inline const QString kInstanceReadError =
    QStringLiteral("Une erreur est survenue lors de la lecture dans la base de registre.");
inline const QString kInstanceWriteError =
    QStringLiteral("Une erreur est survenue lors de l'écriture dans la base de registre.");

// The per-user store of the handles: an INI file in the user's configuration directory
// ($XDG_CONFIG_HOME, else ~/.config), holding the key "Software/nom_de_la_clé".
QString InstanceStoreFile();

// Writes both handles; false when the store cannot be written.
bool PublishInstanceHandles(const InstanceHandles& handles);

// Both handles as the last first copy wrote them; none when the store cannot be read or
// lacks either value or holds one that is not an integer.
std::optional<InstanceHandles> ReadInstanceHandles();

}  // namespace velmora::app
