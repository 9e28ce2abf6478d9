// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "brandgui/GuiKinds.h"
#include "firmware/ImageBuffer.h"

namespace velmora::brandgui {

// A real brand GUI of the user's library: the GUI chunk of a receiver's dump, header and
// payload as the dump holds it, and where it came from.
struct LibraryGui {
    Brand brand;
    Layout layout;
    std::string dumpName;             // the dump's file name, without its folder
    std::string dumpSha256;           // the whole dump's SHA-256, 64 lower-case hex digits
    std::string statusLine;           // the dump's GuiStatusLine, as Gui showed it
    std::vector<std::uint8_t> chunk;  // the whole chunk: its Length plus 16 bytes

    bool operator==(const LibraryGui&) const = default;
};

// The chunk alone at its layout's place, every other byte zero, named `name`: the image the
// GUI detection reads a library GUI in, and the source its installation takes it from.
firmware::Image ImageOfGuiChunk(std::span<const std::uint8_t> chunk, Layout layout,
                                const std::string& name);

// The brand of a whole GUI chunk of the layout, once it is found fit to be installed: the
// chunk spans its Length plus 16 bytes and fits the layout's room, its CRC holds, in the
// 0xF0000 layout its GUI data is one zlib stream that ends at the chunk's end, and one of
// the layout's brand marks lies in it (the last that holds decides, as in the detection).
// Else velmora::Error: `refusal` followed by the reason.
Brand BrandOfGuiChunk(std::span<const std::uint8_t> chunk, Layout layout,
                      const std::string& refusal);

// A dump's GUI as the library keeps it: the GUI chunk of the layout the dump uses, with the
// dump's file name, SHA-256 and status line. Refused with velmora::Error naming the dump and
// why: no firmware image of one GUI layout (LayoutForInstall), a chunk that runs past the
// dump's end, or one BrandOfGuiChunk refuses.
LibraryGui LibraryGuiOfDump(const firmware::Image& dump);

}  // namespace velmora::brandgui
