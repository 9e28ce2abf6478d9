// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OriginalsCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/StandardStreams.h"
#include "cli/TextTable.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "common/TextEscape.h"
#include "originals/OriginalStore.h"

namespace velmora::cli {
namespace {

using originals::ContentStep;
using originals::KeptRecord;
using originals::OriginalStore;

struct OriginalsArgs {
    std::string file;
    bool json = false;
};

// Every content kept, oldest first: its digest, size, the time it was kept and the file it
// was read from.
int ListKept(const OriginalStore& store, bool json, CliRun io) {
    const std::vector<KeptRecord> kept = store.Kept();
    if (json) {
        std::vector<JsonObject> objects;
        for (const KeptRecord& k : kept) {
            objects.push_back(JsonObject()
                                  .text("digest", Sha256Hex(k.digest))
                                  .number("size", k.size)
                                  .text("time", originals::TimeText(k.time))
                                  .text("file", k.file));
        }
        WriteJsonArray(io.out, objects);
        return 0;
    }
    std::vector<TableRow> rows{{"DIGEST", "SIZE", "KEPT", "FILE"}};
    for (const KeptRecord& k : kept) {
        rows.push_back({Sha256Hex(k.digest), std::to_string(k.size), originals::TimeText(k.time),
                        io.shown(k.file)});
    }
    WriteTable(io.out, rows);
    return 0;
}

// FILE's content back to its original: each content, what changed it and when, the
// original last; exit status 1 when the store does not know the content.
int ListChain(const OriginalStore& store, const OriginalsArgs& args, CliRun io) {
    const std::vector<std::uint8_t> content = ReadInput(args.file, io.in);
    const std::vector<ContentStep> chain = store.ChainOf(content);
    if (args.json) {
        std::vector<JsonObject> objects;
        for (const ContentStep& step : chain) {
            objects.push_back(
                JsonObject()
                    .text("digest", Sha256Hex(step.digest))
                    .textOrNull("changed_by", step.changedBy.empty()
                                                  ? std::nullopt
                                                  : std::optional<std::string_view>(step.changedBy))
                    .text("time", originals::TimeText(step.time))
                    .text("file", step.file));
        }
        WriteJsonArray(io.out, objects);
    } else if (chain.empty()) {
        io.out << io.shown(args.file) << ": the store of originals does not know its content ("
               << Sha256Hex(Sha256(content)) << ")\n";
    } else {
        std::vector<TableRow> rows{{"DIGEST", "CHANGED BY", "TIME", "FILE"}};
        for (const ContentStep& step : chain) {
            rows.push_back({Sha256Hex(step.digest),
                            step.changedBy.empty() ? "original" : PrintableText(step.changedBy),
                            originals::TimeText(step.time), io.shown(step.file)});
        }
        WriteTable(io.out, rows);
    }
    return chain.empty() ? 1 : 0;
}

CommandRun DefineOriginals(CLI::App& command) {
    auto args = std::make_shared<OriginalsArgs>();
    command.add_option("FILE", args->file, "the firmware file, - for standard input")
        ->type_name("");
    AddJsonFlag(command, args->json);
    return [args](CliRun io) {
        const OriginalStore store = OriginalStore::OfUser();
        return args->file.empty() ? ListKept(store, args->json, io) : ListChain(store, *args, io);
    };
}

struct RevertArgs {
    std::string file;
    OutputOption output;
};

// Writes the original of FILE's content over FILE (or to OUT) as every change is written, so
// that the revert is a change of the store's too; refused when the store does not know it.
int RunRevert(const RevertArgs& args, CliRun io) {
    const std::string& file = args.file;
    const std::string out = args.output.Or(file);
    const OriginalStore store = OriginalStore::OfUser();
    std::optional<originals::Original> original;
    Sha256Digest held{};
    const auto originalOfFile = [&] {
        const std::vector<std::uint8_t> content = ReadInput(file, io.in);
        held = Sha256(content);
        original = store.OriginalOf(content);
        if (!original) {
            throw Error("The store of originals (" + store.folder() +
                        ") does not know the content of " + file + " (" + Sha256Hex(held) +
                        "); nothing was written");
        }
        return original->bytes;
    };
    // A file that holds its original is not written; told first, and under the hold too.
    if (out == file) {
        originalOfFile();
        if (held == original->kept.digest) {
            io.out << io.shown(file) << ": holds its original already\n";
            return 0;
        }
    }
    ChangeFile(out, originalOfFile);
    io.out << io.shown(out) << ": the original kept " << originals::TimeText(original->kept.time)
           << " from " << io.shown(original->kept.file) << " (" << Sha256Hex(original->kept.digest)
           << ")\n";
    return 0;
}

CommandRun DefineRevert(CLI::App& command) {
    auto args = std::make_shared<RevertArgs>();
    AddChangedFile(command, args->file, "the firmware file to put back");
    AddOutputOption(command, args->output);
    return [args](CliRun io) { return RunRevert(*args, io); };
}

}  // namespace

const CliCommand kOriginalsCommand{
    "originals", "[FILE] [--json]",
    "what the store of originals keeps; for FILE, its content's way back to its original",
    DefineOriginals};
const CliCommand kRevertCommand{
    "revert", "FILE [-o OUT]",
    "write the original of FILE's content, as the store of originals keeps it, to FILE (or OUT)",
    DefineRevert};

}  // namespace velmora::cli
