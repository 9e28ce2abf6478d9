#include "cli/tests/CliRunner.h"

#include <sstream>

#include "cli/RunCli.h"

namespace velmora::cli {

CliResult Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int exit = RunCli(args, out, err);
    return {exit, out.str(), err.str()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::uint8_t> RgbRows(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    std::vector<std::uint8_t> rows;
    for (int line = 0; line < rgb.height(); ++line) {
        rows.insert(rows.end(), rgb.constScanLine(line), rgb.constScanLine(line) + rowBytes);
    }
    return rows;
}

}  // namespace velmora::cli
