// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PayloadCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/StandardStreams.h"
#include "common/TextEscape.h"
#include "cli/TextTable.h"
#include "common/Error.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using payloads::ResourceImage;

// Lists the same resources in one of two forms and returns 0 for both, even when there are none.
int RunPayloadList(bool json, CliRun io) {
    const auto resources = payloads::EmbeddedResources();
    if (json) {
        std::vector<JsonObject> objects;
        for (const ResourceImage& r : resources) {
            // Names and types go in as raw bytes, because JsonObject does its own text encoding;
            // the table below has to escape them itself.
            objects.push_back(JsonObject()
                                  .text("name", r.name)
                                  .text("type", r.type)
                                  .number("image_size", r.image.size())
                                  .number("payload_size", r.payload().size()));
        }
        WriteJsonArray(io.out, objects);
        return 0;
    }
    // The heading is an ordinary first row, so without resources the table still holds one row,
    // while the JSON form is an empty array.
    std::vector<TableRow> rows{{"NAME", "TYPE", "IMAGE", "PAYLOAD"}};
    for (const ResourceImage& r : resources) {
        rows.push_back({PrintableText(r.name), PrintableText(r.type),
                        std::to_string(r.image.size()), std::to_string(r.payload().size())});
    }
    WriteTable(io.out, rows);
    return 0;
}

struct ExtractArgs {
    std::string name;
    std::string out;
    // False selects the payload alone, true the whole resource image with its header.
    bool image = false;
};

int RunPayloadExtract(const ExtractArgs& args, CliRun io) {
    const ResourceImage* resource =
        payloads::FindResource(payloads::EmbeddedResources(), payloads::kResourceType, args.name);
    // A failed lookup throws before WriteOutput is reached, so OUT is left untouched; RunCli
    // prints the message and returns 2.
    if (resource == nullptr) {
        throw Error("no carried resource named \"" + args.name +
                    "\" (velmora-cli payload list shows them)");
    }
    // The bytes come from a carried resource rather than a file of the user's, so the input name
    // that WriteOutput must not overwrite is empty.
    WriteOutput(args.out, args.image ? resource->image : resource->payload(), {}, io.out);
    return 0;
}

CommandRun DefinePayloadList(CLI::App& command) {
    // The parser fills this bool only after this function has returned, so it lives on the heap
    // and the returned lambda shares its ownership.
    auto json = std::make_shared<bool>(false);
    AddJsonFlag(command, *json);
    return [json](CliRun io) { return RunPayloadList(*json, io); };
}

CommandRun DefinePayloadExtract(CLI::App& command) {
    // Shared with the returned lambda for the same reason: the operands and the flag are bound by
    // reference and written during parsing.
    auto args = std::make_shared<ExtractArgs>();
    AddOperand(command, "NAME", args->name, "a carried resource, as payload list names it");
    AddOperand(command, "OUT", args->out, "the file to write, - for standard output");
    command.add_flag("--image", args->image, "write the whole resource image, header and all");
    return [args](CliRun io) { return RunPayloadExtract(*args, io); };
}

}  // namespace

const CliCommand kPayloadListCommand{"payload list", "[--json]",
                                     "the carried resources: name, type, image and payload size",
                                     DefinePayloadList};
const CliCommand kPayloadExtractCommand{
    "payload extract", "NAME OUT [--image]",
    "write the payload of resource NAME to OUT, - for standard output (with --image: the whole "
    "resource image)",
    DefinePayloadExtract};

}  // namespace velmora::cli
