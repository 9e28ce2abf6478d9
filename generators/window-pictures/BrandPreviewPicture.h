// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "app/resources/ResourceNames.h"

namespace velmora::resources {

// A picture of the brand's receiver menu at the preview's size: a title bar with the
// brand's name, menu rows with one selected, and the remote's colour keys, in the brand's
// own colours.
QImage DrawBrandPreview(const BrandPreview& preview);

}  // namespace velmora::resources
