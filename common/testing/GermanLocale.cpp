// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testing/GermanLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace velmora::testing {

GermanLocale::GermanLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
    if (const char* locpath = std::getenv("LOCPATH")) locpathBefore_ = locpath;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + Folder() + "/" + Name() + "' >/dev/null 2>&1";
    // localedef may warn about the source with a non-zero status and still build it.
    [[maybe_unused]] const int status = std::system(command.c_str());
    ::setenv("LOCPATH", Folder().c_str(), 1);
    set_ = std::setlocale(LC_ALL, Name()) != nullptr &&
           std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

GermanLocale::~GermanLocale() {
    std::setlocale(LC_ALL, before_.c_str());
    if (locpathBefore_) {
        ::setenv("LOCPATH", locpathBefore_->c_str(), 1);
    } else {
        ::unsetenv("LOCPATH");
    }
}

}  // namespace velmora::testing
