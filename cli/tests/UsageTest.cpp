// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/tests/CliRunner.h"

namespace velmora::cli {
namespace {

TEST(CliUsage, HelpListsEveryCommandOnStdout) {
    const CliResult result = Cli({"--help"});
    EXPECT_EQ(result.exit, 0);
    for (const char* command : {"crc FILE", "check FILE", "chunks FILE [--json]", "verify FILE",
                                "payload list [--json]", "payload extract NAME OUT [--image]"}) {
        EXPECT_NE(result.out.find(command), std::string::npos) << command;
    }
    EXPECT_EQ(result.err, "");
}

TEST(CliUsage, VersionPrintsTheProjectsVersion) {
    const CliResult result = Cli({"--version"});
    EXPECT_EQ(result.exit, 0);
    EXPECT_EQ(result.out, "velmora-cli " VELMORA_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

TEST(CliUsage, WrongUsagePrintsTheUsageOnStderrAndExitsTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", "x.bin"},
        {"crc"},
        {"crc", "a.bin", "b.bin"},
        {"chunks", "a.bin", "--xml"},
        {"check", "a.bin", "--json"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? "no arguments" : args[0]);
        const CliResult result = Cli(args);
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: velmora-cli"), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace velmora::cli
