// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

using TableRow = std::vector<std::string>;

// Writes rows (the header row first) as a table for the terminal: every column as wide as
// its widest cell, header included, so that no value runs into the next one; columns are
// parted by two spaces, and a line ends with its last non-empty cell. Cells are
// counted in bytes: they are meant to be printable ASCII (see PrintableText).
void WriteTable(std::ostream& out, const std::vector<TableRow>& rows);

}  // namespace velmora::cli
