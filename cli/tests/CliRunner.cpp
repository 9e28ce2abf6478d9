// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tests/CliRunner.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "cli/RunCli.h"
#include "common/testing/TestFiles.h"
#include "logo/PngImage.h"

namespace velmora::cli {

// Runs the command line inside the test process and converts PNG files to and from plain RGB
// pictures. Cli puts the input into a temporary file, since RunCli takes a descriptor, and
// collects both output streams in strings. The PNG functions pass the result of each libpng call
// to Require along with the path.
CliResult Cli(const std::vector<std::string>& args, const std::string& input) {
    // Standard input is a file of its own holding `input`.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::tmpfile(), std::fclose);
    std::fwrite(input.data(), 1, input.size(), in.get());
    // RunCli reads through the descriptor and would miss bytes still held in the stdio buffer.
    std::fflush(in.get());
    std::rewind(in.get());
    std::ostringstream out;
    std::ostringstream err;
    const scratch::Scratch scratch = scratch::Scratch::FromEnvironment();
    const ScratchSource source = [&]() -> const scratch::Scratch& { return scratch; };
    const int exit = RunCli(args, CliRun{::fileno(in.get()), out, err, source});
    return {exit, out.str(), err.str()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

mpeg2lib::testing::RgbPicture ReadPng(const std::string& path) {
    const std::vector<std::uint8_t> bytes = velmora::testing::ReadFile(path);
    logo::PngImage png;
    png.Require(png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()), path);
    // The format is set between the two read calls: PNG_IMAGE_SIZE below depends on it, and the
    // final read converts to it. At three bytes a pixel, 10 by 2 pixels take 60 bytes.
    png.image.format = PNG_FORMAT_RGB;
    mpeg2lib::testing::RgbPicture picture{
        static_cast<int>(png.image.width), static_cast<int>(png.image.height), {}};
    picture.rgb.resize(PNG_IMAGE_SIZE(png.image));
    png.Require(png_image_finish_read(&png.image, nullptr, picture.rgb.data(), 0, nullptr), path);
    return picture;
}

void WritePng(const mpeg2lib::testing::RgbPicture& picture, const std::string& path) {
    logo::PngImage png;
    png.image.width = static_cast<png_uint_32>(picture.width);
    png.image.height = static_cast<png_uint_32>(picture.height);
    png.image.format = PNG_FORMAT_RGB;
    png.Require(
        png_image_write_to_file(&png.image, path.c_str(), 0, picture.rgb.data(), 0, nullptr), path);
}

}  // namespace velmora::cli
