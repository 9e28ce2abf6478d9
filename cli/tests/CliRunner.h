#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::cli {

struct CliResult {
    int exit = -1;
    std::string out;
    std::string err;
};

CliResult Cli(const std::vector<std::string>& args);

bool Contains(const std::string& text, const std::string& part);

// A picture's pixels as rows of red-green-blue samples from the top, without padding.
std::vector<std::uint8_t> RgbRows(const QImage& image);

}  // namespace velmora::cli
