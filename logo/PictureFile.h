// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::logo {

// The picture a logo is made of: the file `name`, or with `descriptor` what that open input
// gives (standard input), told as `name`; or, with `contents`, the bytes already read from
// either (LoadedPicture), so that every step that takes the picture gets the same bytes. A
// file name stands for its file wherever a picture is asked for.
struct PictureFile {
    template <typename Name>
    requires std::constructible_from<std::string, const Name&> PictureFile(const Name& file)
        : name(file) {}

    static PictureFile Input(int fd, std::string told) {
        PictureFile input(told);
        input.descriptor = fd;
        return input;
    }

    std::string name;
    std::optional<int> descriptor;
    std::shared_ptr<const std::vector<std::uint8_t>> contents;
};

}  // namespace velmora::logo
