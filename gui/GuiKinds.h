#pragma once

namespace velmora::gui {

// The receiver brands whose GUIs Velmora carries; Starnet exists only in the 0xA0000 layout.
enum class Brand { Condor, DigiClass, Fte, Starsat, Starnet };

// Where an image keeps its GUI chunk: at 0xA0000 (uncompressed GUI data) or at 0xF0000
// (GUI data as a zlib stream).
enum class Layout { A0000, F0000 };

}  // namespace velmora::gui
