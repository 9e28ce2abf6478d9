// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/AvCodecLibrary.h"

#include <dlfcn.h>

#include <string>

#include "logo/AvCodecAvailability.h"

extern "C" {
#include <libavutil/macros.h>
}

#include "common/Error.h"

namespace velmora::logo {
namespace {

// The names are whole in the program, where the package's check finds them.
constexpr const char* kAvCodecName = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kAvUtilName = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);

// Bound lazily, as a program's own libraries are: binding every function of the hundred
// libraries at once would add to the load.
void* Open(const char* name) {
    // RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded later; they
    // are reached through this handle.
    void* handle = ::dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        throw Error(std::string("Cannot load ") + name +
                    ", which encodes the still: " + ::dlerror());
    }
    return handle;
}

// Function is deduced from the slot, so the address gets the exact type of the member it fills.
template <typename Function>
void Resolve(void* handle, const char* library, const char* name, Function& slot) {
    ::dlerror();
    // The dlerror call before this drops any older message, so the reason read below belongs to
    // this lookup, or is null when the symbol exists with a null address.
    slot = reinterpret_cast<Function>(::dlsym(handle, name));
    if (slot == nullptr) {
        const char* reason = ::dlerror();
        throw Error(std::string(library) + " lacks the function " + name + ": " +
                    (reason != nullptr ? reason : "it is null"));
    }
}

// The first failure throws, so a returned record has every slot filled.
AvCodecLibrary Load() {
    AvCodecLibrary library;
    void* avcodec = Open(kAvCodecName);
    void* avutil = Open(kAvUtilName);
// Each list entry becomes one Resolve call, with the name as text for dlsym and as the member to
// fill. A function added to a list in the header thus gets both its slot and its lookup.
#define VELMORA_RESOLVE_AVCODEC(name) Resolve(avcodec, kAvCodecName, #name, library.name);
#define VELMORA_RESOLVE_AVUTIL(name) Resolve(avutil, kAvUtilName, #name, library.name);
    VELMORA_AVCODEC_FUNCTIONS(VELMORA_RESOLVE_AVCODEC)
    VELMORA_AVUTIL_FUNCTIONS(VELMORA_RESOLVE_AVUTIL)
#undef VELMORA_RESOLVE_AVCODEC
#undef VELMORA_RESOLVE_AVUTIL
    library.av_log_set_level(AV_LOG_QUIET);
    return library;
}

}  // namespace

const AvCodecLibrary& AvCodecLibrary::Loaded() {
    // Threads that arrive during the first load wait for it and then share the one record.
    static const AvCodecLibrary library = Load();
    return library;
}

// A successful check leaves the libraries loaded for later encoding.
bool AvCodecAvailable() {
    try {
        AvCodecLibrary::Loaded();
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::string AvCodecPackage() {
    return "libavcodec" AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
}

}  // namespace velmora::logo
