// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// libmpeg2's headers are plain C without C linkage of their own, and use the fixed-width
// types without declaring them.
// clang-format off
#include <cstdint>
extern "C" {
#include <mpeg2dec/mpeg2.h>
#include <mpeg2dec/mpeg2convert.h>
}
// clang-format on
