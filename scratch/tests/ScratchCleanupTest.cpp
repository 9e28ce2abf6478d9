// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "common/testing/TestFiles.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/ScratchLists.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::scratch {
namespace {

namespace fs = std::filesystem;

// Changes a to z and nothing else, so "061.jpg" becomes "061.JPG" with digits and dot kept.
std::string asciiUpper(std::string_view name) {
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(), [](char c) {
        // The explicit range keeps the result free of the locale, and no negative char reaches a
        // character function such as std::toupper, where it would be undefined.
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

// A set, because directory_iterator gives entries in no fixed order. It lists one level only and
// throws when the directory does not exist.
std::set<std::string> entries(const fs::path& directory) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST_F(ScratchTest, DeletingWhenNothingExistsIsSilent) {
    EXPECT_NO_THROW(DeleteScratchFiles(scratch::Scratch::FromEnvironment(), ScratchFiles));
    EXPECT_NO_THROW(DeleteScratchFiles(scratch::Scratch::FromEnvironment(), EncoderScratchFiles));
    // Since entries() throws on a missing directory, this also needs the calls above to have made
    // the scratch directory, which the fixture leaves unmade.
    EXPECT_TRUE(entries(scratch_).empty());
}

struct CleanUpCase {
    std::string_view label;
    std::span<const std::string_view> list;
};

const CleanUpCase kCleanUps[] = {
    {"ScratchFiles", ScratchFiles},
    {"EncoderScratchFiles", EncoderScratchFiles},
};

// Every scratch file is written upper case, as a command may have written "SET.txt"; files
// outside the list (the decoder library, a user's note, or the encoded pictures kept by the
// encoder run) must survive.
TEST_F(ScratchTest, DeletesListedFilesWhateverTheirCaseAndKeepsOthers) {
    const std::set<std::string> unlisted = {"mpeg2lib.dll", "SET.nnb", "notes.txt"};
    for (const CleanUpCase& cleanUp : kCleanUps) {
        SCOPED_TRACE(cleanUp.label);
        const std::string directory = scratch::Scratch::FromEnvironment().Dir();
        std::set<std::string> expected = unlisted;
        for (const std::string& name : unlisted)
            velmora::testing::WriteFile(directory + name, name);
        // Both rounds write the whole of ScratchFiles. With ScratchFiles as the list only the
        // three unlisted names remain; with EncoderScratchFiles the five .mpg names, such as
        // "061.MPG", remain too, eight entries in all.
        for (const std::string_view name : ScratchFiles) {
            const std::string written = asciiUpper(name);
            velmora::testing::WriteFile(directory + written, written);
            // Looks up the name as the list spells it, not the upper-case form on disk, which
            // std::ranges::find would miss.
            if (std::ranges::find(cleanUp.list, name) == cleanUp.list.end())
                expected.insert(written);
        }

        DeleteScratchFiles(scratch::Scratch::FromEnvironment(), cleanUp.list);

        EXPECT_EQ(entries(scratch_), expected);
        // Survivors of this round would otherwise be counted in the next one, whose Dir() call
        // makes the directory again.
        fs::remove_all(scratch_);
    }
}

TEST_F(ScratchTest, AnEntryThatCannotBeDeletedIsPassedOver) {
    scratch::Scratch::FromEnvironment().Dir();
    // The blocked entry comes first in the list and a plain file second, so the file's removal
    // shows that the clean-up goes on after a failure.
    fs::create_directory(scratch_ / ScratchFiles[0]);  // unlink refuses a directory
    velmora::testing::WriteFile(scratchFile(ScratchFiles[1]), "encoder");

    EXPECT_NO_THROW(DeleteScratchFiles(scratch::Scratch::FromEnvironment(), ScratchFiles));

    EXPECT_EQ(entries(scratch_), std::set<std::string>{std::string(ScratchFiles[0])});
}

}  // namespace
}  // namespace velmora::scratch
