// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// The one error the engine raises: its text is meant for the user ("Cannot open
// /home/ann/fw.bin: Permission denied") and is shown as it stands.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora
