// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-make-manual README PAGE OUT: writes the manual page PAGE to OUT with the window's
// commands, as README.md lists them, in place of its placeholder line.
#include <cstdio>
#include <string>

#include "common/Error.h"
#include "common/FileIo.h"
#include "generators/manual/WindowManual.h"

namespace {

std::string TextOf(const std::string& path) {
    const std::vector<std::uint8_t> bytes = velmora::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmora-make-manual README PAGE OUT\n");
        return 2;
    }
    try {
        using namespace velmora::manual;
        const std::string page =
            WithCommands(TextOf(argv[2]), TroffOf(WindowCommandsOf(TextOf(argv[1]))));
        velmora::WriteFileBytes(
            argv[3], std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size()),
            0644);
    } catch (const velmora::Error& error) {
        std::fprintf(stderr, "velmora-make-manual: %s\n", error.what());
        return 1;
    }
    return 0;
}
