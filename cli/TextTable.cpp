// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextTable.h"

#include <algorithm>
#include <cstddef>

namespace velmora::cli {
namespace {

constexpr std::size_t kColumnGap = 2;

}  // namespace

void WriteTable(std::ostream& out, const std::vector<TableRow>& rows) {
    std::vector<std::size_t> widths;
    for (const TableRow& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }
    for (const TableRow& row : rows) {
        // Empty cells at the end of a row get no padding before them: no trailing blanks.
        std::size_t cells = row.size();
        while (cells > 0 && row[cells - 1].empty()) --cells;
        std::string line;
        for (std::size_t column = 0; column < cells; ++column) {
            line += row[column];
            if (column + 1 < cells) {
                line.append(widths[column] - row[column].size() + kColumnGap, ' ');
            }
        }
        out << line << '\n';
    }
}

}  // namespace velmora::cli
