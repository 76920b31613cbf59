/*
 * Follows source text from a file on disk to finished texts: lines are read, parsed into entries
 * for each language, and gaps are filled from English. Problems gather in a Diagnostics object,
 * which the tests read beside the result. The last test covers the order of names that hold
 * numbers.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "catalog-builder/SourceFolder.h"
#include "catalog-builder/SourceText.h"
#include "test/support/TempDir.h"

namespace {

using testing::ElementsAre;

// The byte order mark stands directly before the "#", so the first line is a comment only once the
// mark is dropped.
TEST(SourceText, ReadsWindowsLineEndsAByteOrderMarkCommentsContinuedLinesAndParagraphs) {
    test::TempDir dir;
    auto file = dir.Write("text.txt",
                          "\xEF\xBB\xBF# a comment\r\n"
                          "[name]\r\n"
                          "en: First line\r\n"
                          "\tsecond line\r\n"
                          "\r\n"
                          "   third line  \r\n"
                          "fr:   Première ligne: avec deux-points  \r\n");
    catalog::Diagnostics diagnostics;
    auto lines = catalog::ReadSourceLines(file, diagnostics);
    ASSERT_TRUE(lines);
    auto sections = catalog::ParseLocalizedEntries(*lines, file, {"name"}, diagnostics);

    EXPECT_FALSE(diagnostics.HasErrors());
    ASSERT_EQ(sections.size(), 1u);
    // The blank line inside the entry is a paragraph break.
    EXPECT_EQ(sections[0].Entries.Texts[0], "First line\nsecond line\n\nthird line");
    EXPECT_EQ(sections[0].Entries.Texts[1], "Première ligne: avec deux-points");
    EXPECT_EQ(sections[0].Entries.Lines[1], 7);
}

TEST(SourceText, FillsMissingLanguagesFromEnglishWithOneWarningAndRequiresEnglish) {
    catalog::LocalizedEntries entries;
    entries.Texts[0] = "Only English";
    // An empty text counts as missing, just like one never set, so this language is in the
    // warning's list as well.
    entries.Texts[5] = "";
    catalog::Diagnostics diagnostics;
    auto text = catalog::CompleteFromEnglish(entries, "x.txt", "the name", diagnostics);
    ASSERT_TRUE(text);
    EXPECT_EQ((*text)[10], "Only English");
    ASSERT_EQ(diagnostics.All().size(), 1u);
    EXPECT_EQ(diagnostics.All()[0].ToString(),
              "warning: x.txt: the name has no text in fr, de, id, pl, pt, ru, es, it, tr, uk; the English text is "
              "shown there");

    // Only English stands in for others: with French alone the result is empty and an error is
    // added.
    entries.Texts[0].reset();
    entries.Texts[1] = "Seulement en français";
    EXPECT_FALSE(catalog::CompleteFromEnglish(entries, "x.txt", "the name", diagnostics));
    EXPECT_THAT(diagnostics.All().back().ToString(),
                testing::StartsWith("error: x.txt: the name has no text in en; English is required"));
}

TEST(SourceText, NaturalOrderComparesNumbersByValue) {
    std::vector<std::string> names{"shot 10.png", "shot 2.png", "Shot 1.png", "shot 02.png", "shot 1.png", "a"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return catalog::NaturalLess(a, b); });
    // Capitals sort before small letters, so "Shot 1.png" precedes "a"; 02 and 2 are equal in
    // value, and the one with the leading zero goes first.
    EXPECT_THAT(names, ElementsAre("Shot 1.png", "a", "shot 1.png", "shot 02.png", "shot 2.png", "shot 10.png"));
}

}  // namespace
