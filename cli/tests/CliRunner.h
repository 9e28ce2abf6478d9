// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "mpeg2lib/tests/support/TestPictures.h"

namespace velmora::cli {

struct CliResult {
    int exit = -1;
    std::string out;
    std::string err;
};

// velmora-cli run in this process, with `input` as its standard input.
CliResult Cli(const std::vector<std::string>& args, const std::string& input = {});

bool Contains(const std::string& text, const std::string& part);

// PNG pictures read and written with libpng, as 8-bit red-green-blue rows from the top.
// A file libpng refuses raises velmora::Error with its reason.
mpeg2lib::testing::RgbPicture ReadPng(const std::string& path);
void WritePng(const mpeg2lib::testing::RgbPicture& picture, const std::string& path);

}  // namespace velmora::cli
