// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "brandgui/GuiKinds.h"
#include "decoder/LogoTargets.h"

namespace velmora::app {

// The part of the firmware a change of the window wrote: the view that shows it.
enum class ChangedPart { Gui, Logo, Chunks };

// What one change wrote: what the history calls it ("boot logo replaced"), and where it
// shows: the GUI of a layout, a logo, or a chunk of the chain.
struct FileChange {
    QString description;
    ChangedPart part = ChangedPart::Chunks;
    decoder::Logo logo = decoder::Logo::Boot;
    brandgui::Layout layout = brandgui::Layout::F0000;
    std::uint32_t chunkOffset = 0;
};

// How the file came to hold a change's content: written by a command, undone, or redone.
enum class ChangeStep { Made, Undone, Redone };

}  // namespace velmora::app
