// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: wraps a payload file into a resource image (the 96-byte prefix, then the
// payload) for embedding into the programs.
#include <cstdio>
#include <exception>

#include "common/FileIo.h"
#include "payloads/ResourceImage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PAYLOAD RESOURCE_IMAGE\n", argv[0]);
        return 2;
    }
    try {
        const auto payload = velmora::ReadFileBytes(argv[1]);
        velmora::WriteFileBytes(argv[2], velmora::payloads::MakeResourceImage(payload), 0644);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
