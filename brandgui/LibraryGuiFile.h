// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "brandgui/LibraryGui.h"

namespace velmora::brandgui {

// How the library keeps one GUI on disk: the line "Velmora GUI 1", then the dump's name, its
// SHA-256, the status line and the chunk, each as a line of its field's name and byte count
// followed by that many bytes as they are, a line break after each but the chunk. Any byte
// of a file name or status line is kept, and nothing needs escaping.
std::vector<std::uint8_t> LibraryGuiFileBytes(const LibraryGui& gui);

// The GUI a library file of `path` holds for the layout and brand its name gives, the chunk
// found fit as BrandOfGuiChunk finds it and of that brand; else velmora::Error "PATH in the
// GUI library is damaged: REASON".
LibraryGui LibraryGuiOfFileBytes(std::span<const std::uint8_t> bytes, Layout layout, Brand brand,
                                 const std::string& path);

}  // namespace velmora::brandgui
