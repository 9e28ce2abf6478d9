// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::scratch {
namespace {

namespace fs = std::filesystem;

struct LookupCase {
    std::string label;
    std::vector<std::string> existing;  // entries already in the scratch directory
    std::string name;                   // the name a command asks for
    std::string entry;                  // the entry the scratch path must end in
};

// An exact spelling comes first, then the first match in byte order, where capitals sort before
// small letters: "SET.txt", "Set.txt", "set.TXT". With no match the asked name comes back
// unchanged, and "set.txt.bak" is no match for "set.txt". Rows with several spellings need a file
// system that tells case apart.
const std::vector<LookupCase> kLookups = {
    {"no entries", {}, "set.txt", "set.txt"},
    {"only other entries", {"144.gps", "set.txt.bak"}, "set.txt", "set.txt"},
    {"same spelling", {"set.txt"}, "set.txt", "set.txt"},
    {"written upper case, asked lower case", {"SET.txt"}, "set.txt", "SET.txt"},
    {"written lower case, asked upper case", {"con669.bat"}, "CON669.BAT", "con669.bat"},
    {"same spelling wins over others", {"SET.txt", "Set.TXT", "set.txt"}, "set.txt", "set.txt"},
    {"first in sorted order otherwise", {"set.TXT", "Set.txt", "SET.txt"}, "set.txt", "SET.txt"},
};

TEST(ScratchPath, FindsTheEntryWithoutRegardToCase) {
    for (const LookupCase& lookup : kLookups) {
        SCOPED_TRACE(lookup.label);
        // A new directory for each row, so that entries written for one row cannot match in the
        // next.
        velmora::testing::TempDir temp;
        ScopedEnv setting("VELMORA_SCRATCH_DIR", (temp.path() / "scratch").string());
        // Dir() has to come before the writes, because it makes the directory they go into.
        const std::string directory = scratch::Scratch::FromEnvironment().Dir();
        for (const std::string& entry : lookup.existing) {
            velmora::testing::WriteFile(directory + entry, entry);
        }
        EXPECT_EQ(scratch::Scratch::FromEnvironment().Path(lookup.name), directory + lookup.entry);
    }
}

TEST_F(ScratchTest, ScratchPathRefusesNamesThatAreNotPlainFileNames) {
    for (const std::string name : {"", ".", "..", "sub/set.txt", "/etc/passwd", "set.txt/"}) {
        SCOPED_TRACE("name \"" + name + "\"");
        EXPECT_THROW(scratch::Scratch::FromEnvironment().Path(name), Error);
    }
    // The fixture leaves scratch_ unmade, so this holds only if Path() rejects the name before it
    // makes the directory. One check at the end covers all six names.
    EXPECT_FALSE(fs::exists(scratch_)) << "a refused name must not touch the scratch directory";
}

}  // namespace
}  // namespace velmora::scratch
