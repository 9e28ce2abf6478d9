// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/tests/CliRunner.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ImageBuffer.h"

namespace velmora::cli {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// Runs the chunk, fixcrc and diff commands in this process through Cli and checks them against the
// bytes of sample images. A test copies a sample into its own TempDir, edits the copy where the
// case needs it, and compares exit status, output texts and the file before and after. Offsets are
// read from the copy with ChunkChain or written out for the delta sample. The commands verify,
// chunks and gui install confirm a result or prepare an input.
constexpr const char* kFamilies[] = {"alpha", "beta", "gamma", "delta", "epsilon"};

// Replace and fixcrc write their FILE in place, so the tests work on a copy and the shared sample
// stays as it is.
std::string CopyOf(const TempDir& dir, const std::string& family) {
    const std::string file = dir.file(family + ".bin");
    WriteFile(file, ReadFile(SamplePath(family)));
    return file;
}

// Built from the iterator pair, so zero bytes stay in the string and binary payloads compare in
// full with captured output.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// An extract, then a replace with the same payload: the file byte for byte, on every chunk
// of every family; the replace prints the chunk's line and nothing else.
TEST(CliChunk, ExtractThenReplaceGivesTheSameFile) {
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        const TempDir dir;
        const std::string file = CopyOf(dir, family);
        const std::vector<std::uint8_t> before = ReadFile(file);
        // The chain is read once, before the first replace; its names stay good because a correct
        // round trip changes nothing in the file.
        for (const firmware::ChunkEntry& chunk :
             firmware::ChunkChain(firmware::ImageOfFile(file))) {
            SCOPED_TRACE(chunk.header.Name);
            const std::string payload = dir.file("payload.bin");
            // An assertion, not an expectation: a failed extract could leave the previous chunk's
            // payload in payload.bin, and the replace would then write the wrong bytes.
            ASSERT_EQ(Cli({"chunk", "extract", file, chunk.header.Name, payload, "--payload"}).exit,
                      0);
            const CliResult replaced = Cli({"chunk", "replace", file, chunk.header.Name, payload});
            EXPECT_EQ(replaced.exit, 0) << replaced.err;
            EXPECT_TRUE(replaced.out.starts_with("0x") && replaced.out.ends_with("\n") &&
                        std::ranges::count(replaced.out, '\n') == 1)
                << replaced.out;
            EXPECT_TRUE(Contains(replaced.out, chunk.header.Name + "  ")) << replaced.out;
            EXPECT_EQ(ReadFile(file), before);
        }
    }
}

TEST(CliChunk, ExtractWritesTheWholeChunkOrItsPayloadToAFileOrStandardOutput) {
    const TempDir dir;
    const std::string file = CopyOf(dir, "delta");
    const std::vector<std::uint8_t> bytes = ReadFile(file);
    const firmware::ChunkEntry boot =
        firmware::ChunkChain(firmware::ImageOfFile(file))[0];  // the bootloader at 0
    // Length does not count the first 16 header bytes, so the chunk ends at 16 + Length: with
    // Length 1000 it takes 1016 bytes.
    const std::string whole(bytes.begin(), bytes.begin() + 16 + boot.header.Length);

    const CliResult out = Cli({"chunk", "extract", file, "0x0", "-"});
    EXPECT_EQ(out.exit, 0);
    EXPECT_EQ(out.out, whole);
    ASSERT_EQ(Cli({"chunk", "extract", file, "bootloader", dir.file("p.bin"), "--payload"}).exit,
              0);
    // The payload starts 128 bytes into the chunk: behind the 16 bytes outside Length and 112
    // header bytes that Length does count.
    EXPECT_EQ(Text(ReadFile(dir.file("p.bin"))), whole.substr(128));
}

// A chunk whose name holds bytes no terminal shows is listed escaped; that listed name
// selects it, as the name's own bytes do. Standard input can be the new payload.
TEST(CliChunk, TheNameAsListedSelectsAndStandardInputIsAPayload) {
    const TempDir dir;
    const std::string file = CopyOf(dir, "delta");
    std::vector<std::uint8_t> bytes = ReadFile(file);
    const std::string odd = "boot\x01lo\\go";  // byte 1 and a backslash
    // The name field starts 16 bytes into the chunk at 0x100000. Copying size() + 1 bytes takes
    // the terminating zero along, so no rest of the old name shows behind the new one.
    std::copy(odd.c_str(), odd.c_str() + odd.size() + 1, bytes.begin() + 0x100000 + 16);
    WriteFile(file, bytes);
    const CliResult chunks = Cli({"chunks", file});
    // The ten bytes of the name become 14 characters: byte 1 takes four, and the backslash is
    // doubled so that it cannot be taken for the start of an escape.
    const std::string listed = "boot\\x01lo\\\\go";
    ASSERT_TRUE(Contains(chunks.out, " " + listed + " ")) << chunks.out;

    const CliResult byListed = Cli({"chunk", "extract", file, listed, "-", "--payload"});
    EXPECT_EQ(byListed.exit, 0) << byListed.err;
    const CliResult byBytes = Cli({"chunk", "extract", file, odd, "-", "--payload"});
    EXPECT_EQ(byBytes.exit, 0) << byBytes.err;
    EXPECT_EQ(byListed.out, byBytes.out);
    EXPECT_FALSE(byListed.out.empty());

    const std::string payload(100, 'P');
    const CliResult replaced = Cli({"chunk", "replace", file, listed, "-"}, payload);
    EXPECT_EQ(replaced.exit, 0) << replaced.err;
    EXPECT_TRUE(Contains(replaced.out, listed)) << replaced.out;
    EXPECT_EQ(Cli({"chunk", "extract", file, listed, "-", "--payload"}).out, payload);
}

// "0x..." is an offset, always: with userdb (at 0x110000) named "0x00100000" and radiologo
// (at 0x108000) named "0x00200000", 0x00100000 is bootlogo, the chunk that starts there, for
// extract and replace alike; the renamed chunks are reached by their own offsets, and
// 0x00200000, where no chunk starts, is refused, naming where the chunk of that name starts.
TEST(CliChunk, AnOffsetSelectsTheChunkStartingThereNotOneNamedLikeIt) {
    const TempDir dir;
    const std::string file = CopyOf(dir, "delta");
    std::vector<std::uint8_t> bytes = ReadFile(file);
    for (const auto& [at, name] :
         {std::pair<std::size_t, std::string>{0x110000, "0x00100000"}, {0x108000, "0x00200000"}}) {
        std::copy(name.c_str(), name.c_str() + name.size() + 1, bytes.begin() + at + 16);
    }
    WriteFile(file, bytes);
    ASSERT_EQ(Cli({"fixcrc", file}).exit, 0);
    const std::vector<std::uint8_t> before = ReadFile(file);

    // The name in a chunk's header (its bytes 16 to 31) tells which chunk was taken.
    const auto nameOf = [](const CliResult& extracted) {
        return extracted.out.size() < 32 ? "" : std::string(extracted.out.c_str() + 16);
    };
    const CliResult byOffset = Cli({"chunk", "extract", file, "0x00100000", "-"});
    ASSERT_EQ(byOffset.exit, 0) << byOffset.err;
    EXPECT_EQ(nameOf(byOffset), "bootlogo");
    EXPECT_TRUE(byOffset.out == Cli({"chunk", "extract", file, "bootlogo", "-"}).out);
    EXPECT_EQ(nameOf(Cli({"chunk", "extract", file, "0x110000", "-"})), "0x00100000");

    // The note names the chunk whose listed name is the argument as given.
    for (const auto& [chunk, note] :
         {std::pair<std::string, std::string>{"0x00200000",
                                              "; 0x00200000 is an offset: the chunk of that name "
                                              "starts at 0x00108000, which selects it\n"},
          {"0x200000", ")\n"}}) {
        SCOPED_TRACE(chunk);
        const CliResult refused = Cli({"chunk", "extract", file, chunk, dir.file("out.bin")});
        EXPECT_EQ(refused.exit, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_TRUE(Contains(refused.err, "has no chunk starting at 0x00200000 (")) << refused.err;
        EXPECT_TRUE(refused.err.ends_with(note)) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
    }

    const std::string payload(100, 'P');
    const CliResult replaced = Cli({"chunk", "replace", file, "0x00100000", "-"}, payload);
    EXPECT_EQ(replaced.exit, 0) << replaced.err;
    EXPECT_TRUE(replaced.out.starts_with("0x00100000  ")) << replaced.out;
    EXPECT_TRUE(Contains(replaced.out, " bootlogo ")) << replaced.out;
    const std::vector<std::uint8_t> after = ReadFile(file);
    EXPECT_EQ(Cli({"chunk", "extract", file, "bootlogo", "-", "--payload"}).out, payload);
    EXPECT_TRUE(std::equal(after.begin() + 0x108000, after.end(), before.begin() + 0x108000));
    const CliResult notReplaced = Cli({"chunk", "replace", file, "0x00200000", "-"}, payload);
    EXPECT_EQ(notReplaced.exit, 2);
    EXPECT_EQ(ReadFile(file), after);
}

// Each refusal is told in one line, exit status 1, and leaves the file and its folder as
// they were.
TEST(CliChunk, RefusalsWriteNothing) {
    const TempDir dir;
    const std::string file = CopyOf(dir, "delta");
    WriteFile(dir.file("empty.bin"), "");
    // One byte more than a whole image holds, 2,097,153; the 40,000 bytes below fit an image but
    // not the room before the next chunk.
    WriteFile(dir.file("large.bin"), std::vector<std::uint8_t>(firmware::ImageCapacity + 1, 1));
    WriteFile(dir.file("long.bin"), std::vector<std::uint8_t>(40'000, 1));
    std::filesystem::create_directory(dir.file("folder"));
    // Nothing opens the FIFO's writing end, so a command that simply opened it for reading would
    // block here; it has to look at the file type first.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    const std::vector<std::uint8_t> before = ReadFile(file);
    // Taken after the input files are made, so that the comparison below finds a leftover
    // temporary file or an output written in spite of the refusal.
    const std::vector<std::string> entries = DirectoryEntries(dir.path());

    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string told;
    };
    // The offset 0x100001 lies one byte into the chunk at 0x100000: an offset selects a chunk by
    // its exact start, not by lying inside it.
    const Case cases[] = {
        {"an unknown chunk",
         {"chunk", "extract", file, "logo", dir.file("x")},
         "its chunks: bootloader, maincodeC"},
        {"no chunk starts there",
         {"chunk", "replace", file, "0x100001", dir.file("long.bin")},
         "no chunk starting at 0x00100001"},
        {"the output is the file", {"chunk", "extract", file, "bootloader", file}, ""},
        {"an empty payload",
         {"chunk", "replace", file, "bootlogo", dir.file("empty.bin")},
         "empty"},
        {"a payload into the next chunk",
         {"chunk", "replace", file, "bootlogo", dir.file("long.bin")},
         "next chunk"},
        {"a payload over 2 MiB",
         {"chunk", "replace", file, "bootlogo", dir.file("large.bin")},
         "larger than 2097152"},
        {"a FIFO payload",
         {"chunk", "replace", file, "bootlogo", dir.file("fifo")},
         "not a regular file"},
        {"a folder payload",
         {"chunk", "replace", file, "bootlogo", dir.file("folder")},
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = Cli(c.args);
        EXPECT_EQ(result.exit, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(Contains(result.err, c.told)) << result.err;
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(DirectoryEntries(dir.path()), entries);
    }
}

// A one-byte hand edit: fixcrc names the chunk, changes its four CRC bytes alone, and verify
// passes; run again it finds nothing and does not write the file at all.
TEST(CliFixCrc, RepairsAHandEditAndThenLeavesTheFileAlone) {
    const TempDir dir;
    const std::string file = CopyOf(dir, "delta");
    std::vector<std::uint8_t> edited = ReadFile(file);
    // Flips one bit 0x200 bytes into the chunk at 0x10000, behind its 128-byte header and so in
    // the payload.
    edited[0x10200] ^= 0x20;
    WriteFile(file, edited);

    // The dry run comes first: it prints what the repair below prints but leaves the edit in the
    // file, so there is still something to fix.
    const CliResult dry = Cli({"fixcrc", file, "--dry-run"});
    EXPECT_EQ(dry.exit, 0);
    EXPECT_EQ(ReadFile(file), edited);
    const CliResult fixed = Cli({"fixcrc", file});
    EXPECT_EQ(fixed.exit, 0) << fixed.err;
    EXPECT_EQ(fixed.out, dry.out);
    EXPECT_TRUE(fixed.out.starts_with("0x00010000 maincodeC ") && Contains(fixed.out, " -> "))
        << fixed.out;
    const std::vector<std::uint8_t> repaired = ReadFile(file);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < edited.size(); ++i) {
        if (edited[i] != repaired[i]) changed.push_back(i);
    }
    // The CRC field lies 12 bytes into the chunk header, 0x10000 + 0x0C = 0x1000C, and is four
    // bytes long. For this edit the old and new CRC differ in all four; another edit could leave a
    // byte equal and shorten the list.
    EXPECT_EQ(changed, (std::vector<std::size_t>{0x1000C, 0x1000D, 0x1000E, 0x1000F}));
    EXPECT_EQ(Cli({"verify", file}).exit, 0);

    // Taken after the repair, so that the two runs that find nothing lie between the two stat
    // calls.
    struct stat first {};
    ASSERT_EQ(::stat(file.c_str(), &first), 0);
    // OUT, stale from an earlier run, gets the file as it is: `fixcrc in -o out && flash out`
    // flashes this image.
    WriteFile(dir.file("out.bin"), "an older run's image");
    const CliResult again = Cli({"fixcrc", file, "-o", dir.file("out.bin")});
    EXPECT_EQ(again.exit, 0);
    EXPECT_EQ(again.out, "every CRC matches\n");
    EXPECT_EQ(ReadFile(dir.file("out.bin")), repaired);
    EXPECT_EQ(Cli({"fixcrc", file}).out, "every CRC matches\n");
    struct stat second {};
    ASSERT_EQ(::stat(file.c_str(), &second), 0);
    // Renaming a new file over this one would change the inode, and rewriting it in place the
    // modification time. Both parts of the time are compared, since the nanoseconds alone could
    // agree in different seconds.
    EXPECT_EQ(second.st_ino, first.st_ino);
    EXPECT_EQ(second.st_mtim.tv_nsec, first.st_mtim.tv_nsec);
    EXPECT_EQ(second.st_mtim.tv_sec, first.st_mtim.tv_sec);
}

TEST(CliFixCrc, AChunkRunningPastTheEndIsToldAndLeftAlone) {
    const TempDir dir;
    const std::string file = CopyOf(dir, "delta");
    std::vector<std::uint8_t> bytes = ReadFile(file);
    // The chunk at 0x100000 keeps 0x100 = 256 bytes: its header is whole and still found, but its
    // payload is cut short.
    bytes.resize(0x100100);  // cuts the boot logo chunk
    // This edit lies in an intact chunk and shows that the cut one does not keep fixcrc from
    // repairing the rest; the status is still 1.
    bytes[0x10200] ^= 0x20;
    WriteFile(file, bytes);
    const CliResult result = Cli({"fixcrc", file});
    EXPECT_EQ(result.exit, 1);
    EXPECT_TRUE(result.out.starts_with("0x00010000 maincodeC ")) << result.out;
    EXPECT_TRUE(Contains(result.err, "bootlogo at 0x00100000 runs past the end")) << result.err;
    const CliResult verify = Cli({"verify", file});
    EXPECT_TRUE(Contains(verify.err, "bootlogo")) << verify.err;
    EXPECT_FALSE(Contains(verify.err, "maincodeC")) << verify.err;
}

// A file without a single chunk gets verify's answer, not "every CRC matches".
TEST(CliFixCrc, AFileWithoutChunksIsToldAsVerifyTellsIt) {
    const TempDir dir;
    WriteFile(dir.file("empty.bin"), "");
    WriteFile(dir.file("text.bin"), "no firmware\n");  // too short to hold a chunk
    for (const std::string name : {"empty.bin", "text.bin"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.file(name);
        const CliResult verify = Cli({"verify", file});
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"fixcrc", file}, {"fixcrc", file, "--dry-run"}}) {
            const CliResult fixcrc = Cli(args);
            EXPECT_EQ(fixcrc.exit, 1);
            EXPECT_EQ(fixcrc.out, "");
            EXPECT_EQ(fixcrc.err, verify.err);
            EXPECT_TRUE(Contains(fixcrc.err, "no chunk found")) << fixcrc.err;
        }
    }
}

// A last chunk that grows over a chunk lying outside the chain: refused with where, unless
// --overwrite-tail asks for it; diff then counts the bytes that lay outside the chain.
TEST(CliChunk, GrowingOverWhatLiesBehindTheChunkIsAskedFor) {
    const TempDir dir;
    const std::string file = CopyOf(dir, "delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    const std::vector<firmware::ChunkEntry> chain =
        firmware::ChunkChain(firmware::ImageOfFile(file));
    const firmware::ChunkEntry& last = chain.back();
    // A copy of the first chunk, outside the chain, 0x100 bytes behind the last chunk.
    const std::size_t lastEnd = last.offset + 16 + last.header.Length;
    const std::size_t outside = lastEnd + 0x100;
    std::vector<std::uint8_t> bytes = original;
    // Precondition: erased flash from the chunk's end through the place of the copy. Otherwise an
    // earlier byte would be the first that is not 0xFF, and the refusal would name another offset.
    ASSERT_TRUE(std::all_of(bytes.begin() + lastEnd, bytes.begin() + outside + 0x200,
                            [](std::uint8_t b) { return b == 0xFF; }));
    std::copy_n(original.begin(), 0x200, bytes.begin() + outside);
    WriteFile(file, bytes);
    // Length - 112 is the size of the present payload, so the new one ends 0x200 bytes further on:
    // over the 0x100 erased bytes and the first 0x100 bytes of the copy.
    WriteFile(dir.file("long.bin"), std::vector<std::uint8_t>(last.header.Length - 112 + 0x200, 1));

    const CliResult refused =
        Cli({"chunk", "replace", file, last.header.Name, dir.file("long.bin")});
    EXPECT_EQ(refused.exit, 2);
    EXPECT_TRUE(Contains(refused.err,
                         "not erased flash (0xFF), the first at " + firmware::OffsetHex(outside)))
        << refused.err;
    EXPECT_TRUE(Contains(refused.err, "--overwrite-tail")) << refused.err;
    EXPECT_EQ(ReadFile(file), bytes);

    const std::string out = dir.file("out.bin");
    const CliResult written = Cli({"chunk", "replace", file, last.header.Name, dir.file("long.bin"),
                                   "-o", out, "--overwrite-tail"});
    EXPECT_EQ(written.exit, 0) << written.err;
    EXPECT_EQ(Cli({"verify", out}).exit, 0);
    const CliResult diff = Cli({"diff", file, out});
    EXPECT_EQ(diff.exit, 1);
    // The bytes the chunk grew over lay outside the chain of FILE: each one that is not
    // already 1 differs outside the chunks.
    const auto grownOver = std::count_if(bytes.begin() + lastEnd, bytes.begin() + lastEnd + 0x200,
                                         [](std::uint8_t b) { return b != 1; });
    // The 0x100 erased bytes count by themselves, as 0xFF is not 1; a larger number proves that
    // bytes of the copied chunk were counted too.
    EXPECT_GT(grownOver, 0x100);
    // The comma and blank before the number keep it from matching the end of a longer one, as 500
    // would in 1500.
    EXPECT_TRUE(
        Contains(diff.out, ", " + std::to_string(grownOver) + " bytes outside the chunks differ\n"))
        << diff.out;
}

// diff before and after a GUI install names exactly the GUI chunk.
TEST(CliDiff, NamesWhatAGuiInstallChanged) {
    const TempDir dir;
    const std::string before = CopyOf(dir, "delta");
    const std::string after = dir.file("after.bin");
    ASSERT_EQ(Cli({"gui", "install", before, "Starsat", "-o", after}).exit, 0);

    const CliResult same = Cli({"diff", before, before});
    EXPECT_EQ(same.exit, 0);
    EXPECT_EQ(same.out, "0 of 6 chunks differ, 0 bytes outside the chunks differ\n");
    const CliResult text = Cli({"diff", before, after});
    EXPECT_EQ(text.exit, 1);
    EXPECT_TRUE(text.out.starts_with("0x000F0000 ScriptGUI changed: Length, CRC, payload ("))
        << text.out;
    // One line for ScriptGUI and one for the summary: the text form passes over equal chunks,
    // while the JSON form below lists them with status same.
    EXPECT_EQ(std::ranges::count(text.out, '\n'), 2) << text.out;
    // The install writes the whole 65,492-byte slot: zero bytes behind the chunk, where the
    // sample had erased flash, lie outside every chunk.
    EXPECT_TRUE(Contains(text.out, "\n1 of 6 chunks differ, ")) << text.out;
    const CliResult json = Cli({"diff", before, after, "--json"});
    EXPECT_EQ(json.exit, 1);
    EXPECT_TRUE(
        json.out.starts_with("{\"chunks\": [{\"offset\": 0, \"name\": \"bootloader\", "
                             "\"status\": \"same\", \"fields\": [], "
                             "\"payload_bytes_differ\": 0, \"first_difference\": null}"))
        << json.out;
    // JSON offsets are decimal: 983040 is 0xF0000, the offset in the text line.
    EXPECT_TRUE(Contains(json.out,
                         "{\"offset\": 983040, \"name\": \"ScriptGUI\", \"status\": "
                         "\"changed\", \"fields\": [\"Length\", \"CRC\", \"payload\"]"))
        << json.out;
    EXPECT_EQ(std::ranges::count(json.out, '\n'), 1);
    EXPECT_TRUE(Contains(json.out, "}], \"outside_bytes_differ\": ")) << json.out;
}

TEST(CliDiff, OddFilesAreComparedAndTroubleIsExitStatusTwo) {
    const TempDir dir;
    WriteFile(dir.file("a.txt"), "not a firmware image");
    WriteFile(dir.file("b.txt"), "not a firmware image either");
    WriteFile(dir.file("empty.bin"), "");
    EXPECT_EQ(Cli({"diff", dir.file("a.txt"), dir.file("a.txt")}).exit, 0);
    // The first text is the start of the second, so the files differ just by the 7 bytes at the
    // end; extra length counts as a difference.
    EXPECT_EQ(Cli({"diff", dir.file("a.txt"), dir.file("b.txt")}).exit, 1);
    EXPECT_EQ(Cli({"diff", dir.file("empty.bin"), dir.file("empty.bin")}).exit, 0);
    const CliResult empty = Cli({"diff", dir.file("empty.bin"), SamplePath("alpha")});
    EXPECT_EQ(empty.exit, 1);
    EXPECT_TRUE(Contains(empty.out, "only in B")) << empty.out;
    // A file that cannot be read gives 2, so a script can tell it from a difference, which gives
    // 1.
    const CliResult missing = Cli({"diff", dir.file("gone.bin"), SamplePath("alpha")});
    EXPECT_EQ(missing.exit, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(Contains(missing.err, "gone.bin")) << missing.err;
}

}  // namespace
}  // namespace velmora::cli
