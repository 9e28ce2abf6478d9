// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>

namespace velmora::fuzz {

// A broken promise of the engine is a finding like a crash: the fuzzer keeps the input.
inline void Require(bool promise) {
    if (!promise) std::abort();
}

}  // namespace velmora::fuzz
