// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <optional>
#include <string>

namespace velmora::logo {

// The picture a logo is made of: the file `name`, or with `descriptor` what that open input
// gives (standard input), told as `name`. A file name stands for its file wherever a picture
// is asked for.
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
};

}  // namespace velmora::logo
