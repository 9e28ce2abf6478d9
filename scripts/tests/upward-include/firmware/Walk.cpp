// SPDX-License-Identifier: GPL-3.0-or-later
// A firmware file that reaches up into brandgui/: the include-direction check must refuse it.
#include "brandgui/Brands.h"
