// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/TextEscape.h"

namespace velmora {

// The encoding of characters in the user's locale (LC_ALL, else LC_CTYPE, else LANG), as a
// program that sets its locale from the environment takes it: UTF-8, or printable ASCII
// alone for any other encoding and for a locale the system does not have. The program's own
// locale is left as it is.
TextEncoding UserLocaleEncoding();

}  // namespace velmora
