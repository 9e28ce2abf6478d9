// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/tests/CarriedResources.h"
#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using testing::CarriedResource;
using testing::kCarriedResources;
using testing::StoredName;

TEST(CliPayload, ListShowsEveryCarriedResource) {
    const CliResult table = Cli({"payload", "list"});
    EXPECT_EQ(table.exit, 0);
    for (const CarriedResource& carried : kCarriedResources) {
        const std::string row_start = StoredName(carried);
        EXPECT_NE(table.out.find("\n" + row_start + " "), std::string::npos) << table.out;
        EXPECT_NE(table.out.find(std::to_string(carried.payloadSize) + "\n"), std::string::npos);
    }

    const CliResult json = Cli({"payload", "list", "--json"});
    ASSERT_EQ(json.exit, 0);
    for (const CarriedResource& carried : kCarriedResources) {
        const std::string object =
            "{\"name\": \"" + StoredName(carried) + "\", \"type\": \"EXEFILE\", \"image_size\": " +
            std::to_string(carried.payloadSize + 96) +
            ", \"payload_size\": " + std::to_string(carried.payloadSize) + "}";
        EXPECT_NE(json.out.find(object), std::string::npos) << object << "\n" << json.out;
    }
    EXPECT_TRUE(json.out.starts_with("[\n  {") && json.out.ends_with("}\n]\n")) << json.out;
}

TEST(CliPayload, ExtractWritesThePayloadOrTheWholeImage) {
    testing::TempDir dir;
    const auto* resource =
        payloads::FindResource(payloads::EmbeddedResources(), "EXEFILE", "versionhia");
    ASSERT_NE(resource, nullptr);

    ASSERT_EQ(Cli({"payload", "extract", "VersionHIA", dir.file("payload.bin")}).exit, 0);
    EXPECT_TRUE(
        std::ranges::equal(testing::ReadFile(dir.file("payload.bin")), resource->payload()));

    ASSERT_EQ(Cli({"payload", "extract", "versionhia", dir.file("image.bin"), "--image"}).exit, 0);
    EXPECT_TRUE(std::ranges::equal(testing::ReadFile(dir.file("image.bin")), resource->image));
}

TEST(CliPayload, UnknownNameOrUnwritableOutputExitsTwo) {
    testing::TempDir dir;
    const CliResult unknown = Cli({"payload", "extract", "versionx", dir.file("out.bin")});
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_NE(unknown.err.find("\"versionx\""), std::string::npos) << unknown.err;

    const CliResult unwritable = Cli({"payload", "extract", "versionh", dir.file("no/dir/out")});
    EXPECT_EQ(unwritable.exit, 2);
    EXPECT_NE(unwritable.err.find(dir.file("no/dir/out")), std::string::npos) << unwritable.err;

    EXPECT_EQ(Cli({"payload", "extract", "versionh"}).exit, 2);
    EXPECT_EQ(Cli({"payload", "frobnicate"}).exit, 2);
}

}  // namespace
}  // namespace velmora::cli
