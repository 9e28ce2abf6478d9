// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/LocaleEncoding.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace velmora {

TextEncoding UserLocaleEncoding() {
    // A locale object of its own: setlocale would change how the whole program classifies
    // and converts characters.
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return TextEncoding::Ascii;
    const bool utf8 = std::string_view(::nl_langinfo_l(CODESET, user)) == "UTF-8";
    ::freelocale(user);
    return utf8 ? TextEncoding::Utf8 : TextEncoding::Ascii;
}

}  // namespace velmora
