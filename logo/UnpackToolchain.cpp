// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/UnpackToolchain.h"

#include <algorithm>
#include <array>

#include "logo/ToolchainImage.h"
#include "payloads/UnpackResource.h"

namespace velmora::logo {

// Maps each row of kToolchainPieces to a ResourcePiece at the same index and leaves the cutting
// and writing to one UnpackResourcePieces call.
void UnpackToolchain(const scratch::Scratch& scratch,
                     std::span<const payloads::ResourceImage> resources) {
    std::array<payloads::ResourcePiece, kToolchainPieces.size()> pieces{};
    std::ranges::transform(kToolchainPieces, pieces.begin(), [](const ToolchainPiece& piece) {
        // Both modes shut out group and others; 0700 adds the owner's right to execute, which a
        // launcher needs to start.
        return payloads::ResourcePiece{piece.name, piece.offset, piece.length,
                                       piece.executable ? mode_t{0700} : mode_t{0600}};
    });
    payloads::UnpackResourcePieces(scratch, resources, kToolchainResource, kToolchainCopy, pieces);
}

}  // namespace velmora::logo
