// SPDX-License-Identifier: GPL-3.0-or-later
// --fit's report under the window's locale, the user's: the window shows the very text
// velmora-cli prints.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/testing/GermanLocale.h"
#include "logo/LogoReplace.h"

namespace velmora::logo {
namespace {

// Checks that the fit report's text does not follow the locale: with a German one set, MatrixName
// and FitReport must still write a decimal point and commas between thousands.
TEST(FitReportLocale, ReadsAsInTheCLocaleUnderALocaleWithADecimalComma) {
    const velmora::testing::GermanLocale german;
    // Without the locale the comparisons below would prove nothing about it, so the test ends
    // here.
    ASSERT_TRUE(german.Set()) << "cannot build the German locale (scripts/setup.sh installs "
                                 "localedef's sources, the locales package)";
    struct Case {
        FittedLogo fitted;
        std::string told;
    };
    // Built after the locale is set, so that MatrixName formats under it too. The values show the
    // rounding: 2.3149 becomes 2.31 and 9.96 carries to 10.0.
    const Case cases[] = {
        {{2, MatrixName(MatrixShape::Flat, 2.3149), 9, 32511, 32572, 41.44},
         "--fit: quantiser 2 (matrix flat x2.31, DC 9 bits), 32,511 of 32,572 bytes, 41.4 dB "
         "against the stretched picture"},
        {{12, MatrixName(MatrixShape::Mild, 1.1749), 8, 1234567, 54000, 9.96},
         "--fit: quantiser 12 (matrix mild x1.17, DC 8 bits), 1,234,567 of 54,000 bytes, "
         "10.0 dB against the stretched picture"},
        {{1, MatrixName(MatrixShape::Default, 0.5), 10, 100, 54000,
          std::numeric_limits<double>::infinity()},
         "--fit: quantiser 1 (matrix default x0.50, DC 10 bits), 100 of 54,000 bytes, no loss "
         "against the stretched picture"},
    };
    for (const Case& c : cases) EXPECT_EQ(FitReport(c.fitted), c.told);
}

}  // namespace
}  // namespace velmora::logo
