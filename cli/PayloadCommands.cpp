// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PayloadCommands.h"

#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/JsonOutput.h"
#include "cli/TextEscape.h"
#include "cli/TextTable.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using payloads::ResourceImage;

int RunPayloadList(CommandArgs args, CliRun io) {
    const ParsedArgs parsed = ParseArgs(args, 0, {"--json"});
    const auto resources = payloads::EmbeddedResources();
    if (parsed.has("--json")) {
        std::vector<JsonObject> objects;
        for (const ResourceImage& r : resources) {
            objects.push_back(JsonObject()
                                  .text("name", r.name)
                                  .text("type", r.type)
                                  .number("image_size", r.image.size())
                                  .number("payload_size", r.payload().size()));
        }
        WriteJsonArray(io.out, objects);
        return 0;
    }
    std::vector<TableRow> rows{{"NAME", "TYPE", "IMAGE", "PAYLOAD"}};
    for (const ResourceImage& r : resources) {
        rows.push_back({PrintableText(r.name), PrintableText(r.type),
                        std::to_string(r.image.size()), std::to_string(r.payload().size())});
    }
    WriteTable(io.out, rows);
    return 0;
}

int RunPayloadExtract(CommandArgs args, CliRun) {
    const ParsedArgs parsed = ParseArgs(args, 2, {"--image"});
    const std::string& name = parsed.positional[0];
    const ResourceImage* resource =
        payloads::FindResource(payloads::EmbeddedResources(), payloads::kResourceType, name);
    if (resource == nullptr) {
        throw Error("no carried resource named \"" + name +
                    "\" (velmora-cli payload list shows them)");
    }
    WriteOutputFile(parsed.positional[1],
                    parsed.has("--image") ? resource->image : resource->payload());
    return 0;
}

}  // namespace

const CliCommand kPayloadListCommand{"payload list", "[--json]",
                                     "the carried resources: name, type, image and payload size",
                                     RunPayloadList};
const CliCommand kPayloadExtractCommand{
    "payload extract", "NAME OUT [--image]",
    "write the payload of resource NAME to OUT (with --image: the whole resource image)",
    RunPayloadExtract};

}  // namespace velmora::cli
