// Counts and numbers by each language's rules (ICU): plural categories, the word a count takes
// in a localized text, and percentages.
#include "engine/localization/NumberFormat.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The rating texts of the French and Italian catalogs, and the Russian and Polish forms of a
// count (one, few, many).
TEST(NumberFormatTest, ACountTakesThePluralFormOfItsLanguage) {
    const char* French = "{0, plural, one {# étoile} other {# étoiles}} sur 5";
    const char* Italian = "{0, plural, one {# stella} other {# stelle}} su 5";
    // 1 and 21 take "one", 3 takes "few", 5 and 11 take "many": 11 ends in 1 like 21 but does not
    // share its form.
    const char* Russian = "{0, plural, one {# аддон} few {# аддона} many {# аддонов} other {# аддона}}";
    // 22 and 12 both end in 2, yet 22 is "few" and 12 is "many", so looking at the last digit
    // alone would fail here.
    const char* Polish = "{0, plural, one {# dodatek} few {# dodatki} many {# dodatków} other {# dodatku}}";
    // For 0 the exact branch "=0" wins over the category, and as it has no # the result has no
    // number mark. The argument "many" is not a number and falls to "other".
    const char* Exact = "{0, plural, =0 {none} one {# thing} other {# things}}";
    struct Case {
        const char* language;
        const char* text;
        const char* count;
        // Where # stood the result holds {0}: this step picks the word only, and the number is
        // still to be filled in.
        const char* expected;
    } cases[] = {
        {"fr", French, "1", "{0} étoile sur 5"},
        {"fr", French, "0", "{0} étoile sur 5"},
        {"fr", French, "4", "{0} étoiles sur 5"},
        {"it", Italian, "1", "{0} stella su 5"},
        {"it", Italian, "3", "{0} stelle su 5"},
        {"ru", Russian, "1", "{0} аддон"},
        {"ru", Russian, "21", "{0} аддон"},
        {"ru", Russian, "3", "{0} аддона"},
        {"ru", Russian, "11", "{0} аддонов"},
        {"ru", Russian, "5", "{0} аддонов"},
        {"pl", Polish, "22", "{0} dodatki"},
        {"pl", Polish, "12", "{0} dodatków"},
        {"en", Exact, "0", "none"},
        {"en", Exact, "1", "{0} thing"},
        {"en", Exact, "many", "{0} things"},
        {"en", "Plain {0} and {1}", "2", "Plain {0} and {1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.count);
        EXPECT_EQ(SelectPluralForms(c.text, Locale(c.language), {c.count}), c.expected);
    }
    // The second argument is "x", yet {1} comes back unfilled, as only the plural mark is
    // resolved.
    EXPECT_EQ(SelectPluralForms("Thanks! {0, plural, one {# star} other {# stars}}, {1}.", Locale("en"), {"2", "x"}),
              "Thanks! {0} stars, {1}.")
        << "the text around the mark and other marks stay";
}

TEST(NumberFormatTest, NumbersAndPercentagesAreWrittenAsEachLanguageWritesThem) {
    struct Case {
        const char* language;
        int percent;
        // Both the place of the sign and the gap matter: Turkish puts it in front, while French,
        // German and Russian set a no-break space (U+00A0) before it, which an ordinary space
        // would not match.
        const char* expected;
    } percents[] = {
        {"en", 100, "100%"},   {"tr", 100, "%100"},       {"fr", 42, "42\u00A0%"},
        {"de", 7, "7\u00A0%"}, {"ru", 100, "100\u00A0%"},
    };
    for (const auto& c : percents) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(FormatPercent(Locale(c.language), c.percent), c.expected);
    }
    EXPECT_EQ(FormatInteger(Locale("en"), 12345), "12,345");
    EXPECT_EQ(FormatInteger(Locale("de"), 12345), "12.345");
    // Ukrainian puts 4 under "few"; Indonesian has no "one" even for a count of 1.
    EXPECT_EQ(PluralCategory(Locale("uk"), 4), "few");
    EXPECT_EQ(PluralCategory(Locale("id"), 1), "other") << "Indonesian has one form";
}

}  // namespace
}  // namespace engine
