#include "cli/PayloadCommands.h"

#include <iomanip>

#include "cli/CliArgs.h"
#include "cli/TextEscape.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "carried/EmbeddedResources.h"

namespace velmora::cli {
namespace {

using payloads::ResourceImage;

int RunPayloadList(CommandArgs args, CliOutput io) {
    const ParsedArgs parsed = ParseArgs(args, 0, {"--json"});
    const auto resources = carried::EmbeddedResources();
    if (parsed.has("--json")) {
        io.out << '[';
        for (std::size_t i = 0; i < resources.size(); ++i) {
            const ResourceImage& r = resources[i];
            io.out << (i == 0 ? "\n  " : ",\n  ") << "{\"name\": " << JsonString(r.name)
                   << ", \"type\": " << JsonString(r.type) << ", \"image_size\": " << r.image.size()
                   << ", \"payload_size\": " << r.payload().size() << '}';
        }
        io.out << "\n]\n";
        return 0;
    }
    io.out << std::left << std::setw(12) << "NAME" << std::setw(9) << "TYPE" << std::setw(12)
           << "IMAGE"
           << "PAYLOAD\n";
    for (const ResourceImage& r : resources) {
        io.out << std::setw(12) << r.name << std::setw(9) << r.type << std::setw(12)
               << r.image.size() << r.payload().size() << '\n';
    }
    return 0;
}

int RunPayloadExtract(CommandArgs args, CliOutput io) {
    const ParsedArgs parsed = ParseArgs(args, 2, {"--image"});
    const std::string& name = parsed.positional[0];
    const ResourceImage* resource =
        payloads::FindResource(carried::EmbeddedResources(), payloads::ResourceType, name);
    if (resource == nullptr) {
        io.err << "velmora-cli: no carried resource named \"" << name
               << "\" (velmora-cli payload list shows them)\n";
        return 1;
    }
    WriteFileBytes(parsed.positional[1],
                   parsed.has("--image") ? resource->image : resource->payload(), 0644);
    return 0;
}

}  // namespace

const CliCommand PayloadListCommand{"payload list", "[--json]",
                                    "the carried resources: name, type, image and payload size",
                                    RunPayloadList};
const CliCommand PayloadExtractCommand{
    "payload extract", "NAME OUT [--image]",
    "write the payload of resource NAME to OUT (with --image: the whole resource image)",
    RunPayloadExtract};

}  // namespace velmora::cli
