// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "common/testing/TestFiles.h"
#include "generators/payloads/gui/GuiPackageMaker.h"

namespace velmora::payloads {
namespace {

// The build ran the generator in its own process; making the packages again here must
// give the same bytes, or the packages depend on something other than the fixed seeds.
TEST(MakeGuiPackage, GivesTheSameBytesAsTheBuild) {
    for (const brandgui::GuiPackage& package : brandgui::kGuiPackages) {
        SCOPED_TRACE(package.resourceName);
        const std::vector<std::uint8_t> built = velmora::testing::ReadFile(
            std::string(VELMORA_PAYLOAD_DIR) + "/" + std::string(package.resourceName) + ".bin");
        EXPECT_TRUE(MakeGuiPackage(package) == built);
    }
}

}  // namespace
}  // namespace velmora::payloads
