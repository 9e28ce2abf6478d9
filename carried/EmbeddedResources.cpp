/*
 * Gathers the byte ranges the build links into the program into one table of named resource
 * images, which callers search by name. Nothing is copied or checked here: each entry just views
 * the bytes between its two symbols.
 */
#include "carried/EmbeddedResources.h"

#include <cstdint>

// The build assembles each resource image into the program between a begin and an end
// symbol named after the resource (generators/payloads/EmbedResources.cmake).
extern "C" {
// Declared as arrays, so that a name alone gives the symbol's address; the end symbol lies one
// past the last byte.
extern const std::uint8_t velmora_resource_versiond_begin[], velmora_resource_versiond_end[];
extern const std::uint8_t velmora_resource_versionh_begin[], velmora_resource_versionh_end[];
extern const std::uint8_t velmora_resource_versionhi_begin[], velmora_resource_versionhi_end[];
extern const std::uint8_t velmora_resource_versionhia_begin[], velmora_resource_versionhia_end[];
}

namespace velmora::carried {

std::span<const payloads::ResourceImage> EmbeddedResources() {
    using payloads::kResourceType;
    using payloads::ResourceImage;
    // Static, because the returned span points into this table and must outlive the call.
    static const ResourceImage resources[] = {
        {"VERSIOND",
         kResourceType,
         {velmora_resource_versiond_begin, velmora_resource_versiond_end}},
        {"VERSIONH",
         kResourceType,
         {velmora_resource_versionh_begin, velmora_resource_versionh_end}},
        {"VERSIONHI",
         kResourceType,
         {velmora_resource_versionhi_begin, velmora_resource_versionhi_end}},
        {"VERSIONHIA",
         kResourceType,
         {velmora_resource_versionhia_begin, velmora_resource_versionhia_end}},
    };
    return resources;
}

}  // namespace velmora::carried
