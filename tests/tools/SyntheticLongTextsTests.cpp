/*
 * Checks the lengths of generated texts in each language, then runs the builder with the matching
 * option.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "catalog-builder/CommandLine.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "test/support/TempDir.h"

namespace {

// Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx): "é" is C3 A9, of which
// only C3 counts, so the result is 1.
size_t CodePoints(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// --long-texts: names of exactly 60 code points and descriptions of 10,000 in paragraphs, in
// every language, for checking that long texts show well.
TEST(SyntheticLongTexts, NamesAndDescriptionsHaveTheirLengthsInEveryLanguage) {
    catalog::SyntheticCatalog synthetic(3, 1, {60, 10000});
    catalog::SyntheticAddon addon = synthetic.Addon(1);
    for (std::size_t locale = 0; locale < catalog::LocaleCount; ++locale) {
        SCOPED_TRACE(catalog::LocaleCodes[locale]);
        EXPECT_EQ(CodePoints(addon.Title[locale]), 60u);
        EXPECT_EQ(CodePoints(addon.Description[locale]), 10000u);
        EXPECT_NE(addon.Description[locale].find("\n\n"), std::string::npos) << "paragraphs";
    }
    // This size is in bytes, which is never less than the number of code points.
    EXPECT_LT(catalog::SyntheticCatalog(3).Addon(1).Title[0].size(), 30u) << "without lengths the short texts";

    test::TempDir out;
    std::ostringstream stdout_, stderr_;
    // Only the exit code is checked here; the error output is shown if it is not 0.
    EXPECT_EQ(
        catalog::RunCatalogBuilder({"--quiet", "--long-texts", "--addons", "2", out.Path().string()}, stdout_, stderr_),
        0)
        << stderr_.str();
}

}  // namespace
