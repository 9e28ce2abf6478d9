// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cli/tests/CarriedResources.h"
#include "common/testing/TestFiles.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::testing {
namespace {

using payloads::kResourcePrefix;
using payloads::kResourcePrefixSize;
using payloads::ResourceImage;

// Every carried payload is compiled in as a resource image: the prefix, then exactly the
// payload file the build made.
TEST(EmbeddedResources, CarryEveryPayloadBehindThePrefix) {
    for (const CarriedResource& carried : kCarriedResources) {
        SCOPED_TRACE(std::string(carried.name));
        const ResourceImage* resource =
            FindResource(payloads::EmbeddedResources(), "EXEFILE", carried.name);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->name, StoredName(carried));
        EXPECT_EQ(resource->image.size(), kResourcePrefixSize + carried.payloadSize);
        EXPECT_TRUE(
            std::equal(kResourcePrefix.begin(), kResourcePrefix.end(), resource->image.begin()));
        const auto file =
            ReadFile(std::string(VELMORA_PAYLOAD_DIR) + "/" + std::string(carried.name) + ".bin");
        EXPECT_TRUE(std::ranges::equal(resource->payload(), file));
    }
}

}  // namespace
}  // namespace velmora::testing
