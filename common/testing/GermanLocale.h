// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "common/testing/TestFiles.h"

namespace velmora::testing {

// The German locale, whose decimal point is a comma and whose thousands are grouped by dots,
// built by localedef into a folder of its own (the source comes with Debian's locales
// package, which scripts/setup.sh installs) and set for the whole process, as QApplication
// sets the user's, for the object's life. Name() is what LC_ALL takes with LOCPATH=Folder()
// in a program started meanwhile.
class GermanLocale {
  public:
    GermanLocale();
    ~GermanLocale();
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    // Whether it was built and set, with its comma as the decimal point.
    bool Set() const { return set_; }
    static constexpr const char* Name() { return "de_DE.UTF-8"; }
    std::string Folder() const { return folder_.path().string(); }

  private:
    TempDir folder_;
    std::string before_;
    std::optional<std::string> locpathBefore_;
    bool set_ = false;
};

}  // namespace velmora::testing
