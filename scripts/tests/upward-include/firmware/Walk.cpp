// SPDX-License-Identifier: GPL-3.0-or-later
// A firmware file that reaches up into gui/: the include-direction check must refuse it.
#include "gui/Brands.h"
