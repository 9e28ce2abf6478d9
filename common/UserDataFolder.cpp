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

// Makes the folder (mode 0700) if it is missing, then refuses it unless it is a private
// directory of the user.
void RequirePrivateFolder(const std::string& folder) {
    const auto refuse = [&folder](const std::string& reason) {
        throw Error("Cannot keep Velmora's data in " + folder + ": " + reason);
    };
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) refuse(std::strerror(errno));
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) refuse(std::strerror(errno));
    if (S_ISLNK(status.st_mode)) refuse("it is a symbolic link");
    if (!S_ISDIR(status.st_mode)) refuse("it is not a directory");
    if (status.st_uid != ::geteuid()) refuse("it belongs to another user");
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        refuse("it is writable by group or others (chmod 700 would make it private)");
    }
}

}  // namespace

std::string UserDataFolder(std::string_view name) {
    const std::filesystem::path home = DataHome();
    std::error_code failure;
    // The data home itself is the user's to lay out; only Velmora's folders must be private.
    std::filesystem::create_directories(home, failure);
    const std::string velmora = WithOneTrailingSlash(home.string()) + "velmora";
    RequirePrivateFolder(velmora);
    const std::string folder = velmora + '/' + std::string(name);
    RequirePrivateFolder(folder);
    return WithOneTrailingSlash(folder);
}

}  // namespace velmora
