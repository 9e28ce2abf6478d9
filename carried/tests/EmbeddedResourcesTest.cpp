/*
 * Checks the compiled-in resources against the table of carried names and sizes and against the
 * payload files of the build, so a resource that is absent, cut short or out of date fails here.
 */
#include <gtest/gtest.h>

#include "carried/CarriedResources.h"
#include "carried/EmbeddedResources.h"
#include "common/testing/TestFiles.h"

namespace velmora::carried {
namespace {

using payloads::kResourcePrefix;
using payloads::kResourcePrefixSize;
using payloads::ResourceImage;

// Every carried payload is compiled in as a resource image: the prefix, then exactly the
// payload file the build made.
TEST(EmbeddedResources, CarryEveryPayloadBehindThePrefix) {
    for (const CarriedResource& carried : kCarriedResources) {
        SCOPED_TRACE(std::string(carried.name));
        const ResourceImage* resource = FindResource(EmbeddedResources(), "EXEFILE", carried.name);
        // Ends the test on a missing resource, as the pointer is dereferenced below.
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->name, carried.name);
        EXPECT_EQ(resource->image.size(), kResourcePrefixSize + carried.payloadSize);
        EXPECT_TRUE(
            std::equal(kResourcePrefix.begin(), kResourcePrefix.end(), resource->image.begin()));
        // The build's files have lower-case names: "VERSIONHI" is compared with versionhi.bin.
        std::string lower(carried.name);
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        const auto file =
            testing::ReadFile(std::string(VELMORA_PAYLOAD_DIR) + "/" + lower + ".bin");
        // payload() leaves out the prefix, which the file does not have.
        EXPECT_TRUE(std::ranges::equal(resource->payload(), file));
    }
}

}  // namespace
}  // namespace velmora::carried
