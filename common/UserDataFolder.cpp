// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/UserDataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/DirectoryPath.h"
#include "common/Error.h"

namespace velmora {
namespace {

std::string DataHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        throw Error(
            "Cannot find the folder of Velmora's data: neither XDG_DATA_HOME nor HOME "
            "names an absolute folder");
    }
    return WithOneTrailingSlash(home) + ".local/share";
}

[[noreturn]] void RefuseFolder(const std::string& folder, const std::string& reason) {
    throw Error("Cannot keep Velmora's data in " + folder + ": " + reason);
}

// Refuses the folder unless it is a private directory of the user; false when it is missing.
bool IsPrivateFolder(const std::string& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        if (errno == ENOENT) return false;
        RefuseFolder(folder, std::strerror(errno));
    }
    if (S_ISLNK(status.st_mode)) RefuseFolder(folder, "it is a symbolic link");
    if (!S_ISDIR(status.st_mode)) RefuseFolder(folder, "it is not a directory");
    if (status.st_uid != ::geteuid()) RefuseFolder(folder, "it belongs to another user");
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        RefuseFolder(folder, "it is writable by group or others (chmod 700 would make it private)");
    }
    return true;
}

// Makes the folder (mode 0700) if it is missing, then refuses it unless it is a private
// directory of the user.
void RequirePrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        RefuseFolder(folder, std::strerror(errno));
    }
    if (!IsPrivateFolder(folder)) RefuseFolder(folder, std::strerror(ENOENT));
}

std::string VelmoraFolder() {
    return WithOneTrailingSlash(DataHome()) + "velmora";
}

}  // namespace

std::string UserDataFolder(std::string_view name) {
    std::error_code failure;
    // The data home itself is the user's to lay out; only Velmora's folders must be private.
    std::filesystem::create_directories(DataHome(), failure);
    const std::string velmora = VelmoraFolder();
    RequirePrivateFolder(velmora);
    const std::string folder = velmora + '/' + std::string(name);
    RequirePrivateFolder(folder);
    return WithOneTrailingSlash(folder);
}

std::optional<std::string> ExistingUserDataFolder(std::string_view name) {
    const std::string velmora = VelmoraFolder();
    if (!IsPrivateFolder(velmora)) return std::nullopt;
    const std::string folder = velmora + '/' + std::string(name);
    if (!IsPrivateFolder(folder)) return std::nullopt;
    return WithOneTrailingSlash(folder);
}

}  // namespace velmora
