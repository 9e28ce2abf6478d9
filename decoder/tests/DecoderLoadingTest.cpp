// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testing/TestFiles.h"
#include "decoder/DecoderEntryPoints.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/Mpeg2Decoder.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::decoder {
namespace {

using velmora::testing::TempDir;

// Checks how the facade finds, loads and releases its library, and what it reports when it cannot.
// Successful loads use the carried library unpacked into scratch; refusals use an empty path, an
// empty directory and libraries that each lack one entry point. Residency is asked of the dynamic
// loader itself, so a leaked handle shows up as a library still loaded.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether the library file is loaded in this process.
bool IsLoaded(const std::string& path) {
    // RTLD_NOLOAD returns a handle only if the library is already resident. That handle counts as
    // a further reference, so it has to be closed again or the probe itself would keep the library
    // loaded.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    ::dlclose(handle);
    return true;
}

// The message of the velmora::Error that constructing a facade over `dir` raises.
std::string LoadingError(const std::string& dir) {
    try {
        Mpeg2Decoder decoder(dir);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

using DecoderLoading = scratch::ScratchTest;

TEST_F(DecoderLoading, LoadsTheLibraryFromTheGivenDirectoryAndUnloadsItAtTheEnd) {
    const std::string file =
        UnpackDecoderLibrary(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    const std::string dir = std::filesystem::path(file).parent_path().string();
    // Both spellings must lead to the same file, with or without the trailing slash.
    for (const std::string& given : {dir, dir + "/"}) {
        SCOPED_TRACE(given);
        {
            const Mpeg2Decoder decoder(given);
            EXPECT_EQ(decoder.PixelFormat(), kMPEG2PixelFormatBgr24BottomUp);
            EXPECT_TRUE(IsLoaded(file));
        }
        // The inner block has ended, so the facade's destructor has already run.
        EXPECT_FALSE(IsLoaded(file));
        EXPECT_TRUE(std::filesystem::exists(file));  // the scratch file is not the facade's
    }
}

TEST(DecoderLoadingRefusal, NeverSearchesForTheLibrary) {
    const std::string message = LoadingError("");
    EXPECT_TRUE(Contains(message, "mpeg2lib.dll")) << message;
    EXPECT_TRUE(Contains(message, "no directory")) << message;
}

TEST(DecoderLoadingRefusal, AMissingLibraryIsReportedWithItsPathAndReason) {
    // The directory exists but is empty, so the failure comes from dlopen and carries the system's
    // reason.
    const TempDir dir;
    const std::string message = LoadingError(dir.path().string());
    EXPECT_TRUE(Contains(message, dir.file("mpeg2lib.dll"))) << message;
    EXPECT_TRUE(Contains(message, "No such file")) << message;
}

TEST(DecoderLoadingRefusal, ALibraryLackingAnyOneEntryPointIsNotUsed) {
    for (const DecoderEntryPoint& entry : kDecoderEntryPoints) {
        const std::string name(entry.name);
        SCOPED_TRACE(name);
        // A fresh directory per entry gives each library its own path, so the residency check
        // below concerns this case alone.
        const TempDir dir;
        std::filesystem::copy_file(
            std::string(VELMORA_LACKING_DECODERS) + "/without-" + name + ".so",
            dir.file("mpeg2lib.dll"));
        const std::string message = LoadingError(dir.path().string());
        EXPECT_TRUE(Contains(message, "lacks the entry point " + name)) << message;
        EXPECT_FALSE(IsLoaded(dir.file("mpeg2lib.dll")));
    }
}

}  // namespace
}  // namespace velmora::decoder
