// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-make-gui-packages OUTPUT_DIR: writes the payloads of the two carried GUI
// packages, OUTPUT_DIR/versionh.bin and OUTPUT_DIR/versionhi.bin. The chunks are
// format-exact stand-ins made from fixed seeds, the same bytes on every run.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "brandgui/GuiPackages.h"
#include "common/FileReplace.h"
#include "generators/payloads/gui/GuiPackageMaker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-make-gui-packages OUTPUT_DIR\n");
        return 2;
    }
    try {
        // Both packages are made (and checked) before either is written.
        std::vector<std::vector<std::uint8_t>> payloads;
        for (const auto& package : velmora::brandgui::kGuiPackages) {
            payloads.push_back(velmora::payloads::MakeGuiPackage(package));
        }
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            velmora::ReplaceFile(std::string(argv[1]) + "/" +
                                     std::string(velmora::brandgui::kGuiPackages[i].resourceName) +
                                     ".bin",
                                 payloads[i]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-make-gui-packages: %s\n", error.what());
        return 1;
    }
    return 0;
}
