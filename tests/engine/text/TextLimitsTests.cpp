// Texts at and past their box: the ellipsis, the character cap, auto-size down to a floor, and
// texts far longer than any box (which must keep every character and stay in small runs).
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMarkup.h"

namespace engine {
namespace {

// One character, U+2026, not three dots. It takes three bytes in UTF-8, which matters where sizes
// are counted in bytes.
const std::string Ellipsis = "\u2026";

// Puts nothing between the runs, so newlines and the spaces at wrapped line ends are missing from
// the result. Comparing it with the whole source works only for texts that have neither.
std::string Joined(const TextLayout& layout) {
    std::string joined;
    for (const auto& run : layout.Runs()) joined += run.Text;
    return joined;
}

// Allows half a pixel at each edge. A box height of 0 means unlimited and skips the bottom edge,
// but the width is always checked, so call this only for layouts made with a width.
bool InsideBox(const TextLayout& layout) {
    const ScreenRect b = layout.Bounds();
    return b.X >= -0.5f && b.Y >= -0.5f && b.Right() <= layout.BoxWidth() + 0.5f &&
           (layout.BoxHeight() <= 0 || b.Bottom() <= layout.BoxHeight() + 0.5f);
}

TEST(TextLimitsTest, EllipsisEndsWhatTheBoxCannotHoldAndNothingElse) {
    const std::string sentence = "A name that is far too long for the narrow box it has to live in";
    struct Case {
        const char* name;
        bool wrap;
        float width, height;
        std::string text;
        bool shortened;
    };
    // A height of 0 leaves only the width to limit the text. The 80 letters offer no space to cut
    // at, so the mark has to go inside the word. In the last case the first line fits, and the
    // second alone brings the ellipsis.
    const Case cases[] = {
        {"one line, too wide", false, 400, 0, sentence, true},
        {"one line, fits", false, 2000, 0, sentence, false},
        {"wrapped, too many lines for the height", true, 400, 120, sentence, true},
        {"wrapped, fits", true, 400, 0, sentence, false},
        {"one word wider than a line of its own", false, 300, 0, std::string(80, 'W'), true},
        {"a break: the second line does not fit its width", false, 400, 0, "Short\n" + sentence, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings settings;
        settings.Wrap = c.wrap;
        settings.Overflow = TextOverflow::Ellipsis;
        auto layout = TextLayout::Create(c.text, settings, c.width, c.height);
        EXPECT_EQ(layout->Ellipsized(), c.shortened);
        EXPECT_TRUE(InsideBox(*layout));
        const std::string shown = Joined(*layout);
        if (c.shortened) {
            EXPECT_TRUE(shown.ends_with(Ellipsis)) << shown;
            // A cut that falls after a space has to drop the space as well: "A name…" rather than
            // "A name …".
            EXPECT_FALSE(shown.ends_with(" " + Ellipsis)) << "no space before the mark: " << shown;
        } else {
            EXPECT_EQ(shown.find(Ellipsis), std::string::npos) << shown;
        }
    }
}

TEST(TextLimitsTest, TruncateDropsLinesWithoutAMarkAndSaysSo) {
    TextSettings settings;
    settings.Overflow = TextOverflow::Truncate;
    // Four lines at the default size of 40 need more than the 100 available. Lost lines are
    // reported by DroppedLines, while Ellipsized is kept for text that ends in the mark.
    auto layout = TextLayout::Create("one\ntwo\nthree\nfour", settings, 400, 100);
    EXPECT_TRUE(layout->DroppedLines());
    EXPECT_FALSE(layout->Ellipsized());
    EXPECT_EQ(Joined(*layout).find(Ellipsis), std::string::npos);
}

TEST(TextLimitsTest, AHeaderShrinksToItsFloorBeforeItEndsInAnEllipsis) {
    TextSettings settings;
    settings.Wrap = false;
    settings.Overflow = TextOverflow::Ellipsis;
    settings.AutoSize = true;
    settings.MinSize = 36;
    settings.MaxSize = 54;
    auto fits = TextLayout::Create("Short name", settings, 600, 120);
    // The short name fits at the upper limit, so nothing shrinks.
    EXPECT_EQ(fits->FontSizeUsed(), 54);
    EXPECT_FALSE(fits->Ellipsized());

    auto shrunk = TextLayout::Create("A somewhat longer name here", settings, 600, 120);
    // Strictly between 36 and 54: shrinking alone makes the name fit, so no character is given up
    // while a smaller size still helps.
    EXPECT_LT(shrunk->FontSizeUsed(), 54);
    EXPECT_GT(shrunk->FontSizeUsed(), 36);
    EXPECT_FALSE(shrunk->Ellipsized());
    EXPECT_TRUE(InsideBox(*shrunk));

    // Sixty wide letters do not fit 600 even at size 36. Only then is the text cut, and it stays
    // on one line because wrapping is off.
    auto cut = TextLayout::Create(std::string(60, 'N') + " and then more words", settings, 600, 120);
    EXPECT_EQ(cut->FontSizeUsed(), 36);
    EXPECT_TRUE(cut->Ellipsized());
    EXPECT_EQ(cut->LineCount(), 1);
    EXPECT_TRUE(InsideBox(*cut));
}

TEST(TextLimitsTest, MaxCharactersCutsTheTextAtLayoutTime) {
    TextSettings settings;
    // Counts characters, not bytes: "Ä" takes two bytes but counts once, so it and the nine
    // letters b to j make ten. The mark is added on top of the ten. There is no box here and
    // Overflow keeps its default, so the cap alone causes the ellipsis.
    settings.MaxCharacters = 10;
    auto layout = TextLayout::Create("Äbcdefghijklmnop <b>bold</b>", settings, 0, 0);
    EXPECT_EQ(Joined(*layout), "Äbcdefghij" + Ellipsis);
    EXPECT_TRUE(layout->Ellipsized());

    // Exactly at the cap nothing is cut, so the limit is inclusive.
    auto exact = TextLayout::Create("0123456789", settings, 0, 0);
    EXPECT_EQ(Joined(*exact), "0123456789");
    EXPECT_FALSE(exact->Ellipsized());
}

TEST(TextLimitsTest, TextsFarLongerThanTheBoxKeepEveryCharacterInSmallRuns) {
    // 200,000 characters: a layout that measured the rest of the text for every line would
    // take minutes here.
    std::string unbroken;
    // No spaces at all, so every line break falls inside the one word.
    for (int i = 0; i < 200000; ++i) unbroken += static_cast<char>('a' + i % 26);
    const std::string cyrillic = [] {
        std::string s;
        // Two letters of two bytes each per round: 40,000 characters in 80,000 bytes.
        for (int i = 0; i < 20000; ++i) s += "Жу";
        return s;
    }();
    for (const std::string* text : std::initializer_list<const std::string*>{&unbroken, &cyrillic}) {
        TextSettings settings;
        auto layout = TextLayout::Create(*text, settings, 900, 0);
        EXPECT_EQ(Joined(*layout), *text) << "no character is lost or repeated";
        EXPECT_GT(layout->LineCount(), 100);
        for (const auto& run : layout->Runs()) {
            ASSERT_LE(run.X + run.Width, 900.5f);
            // The size is in bytes, so a run holds at most 128 of the Cyrillic letters.
            ASSERT_LE(run.Text.size(), 256u) << "a run is rasterized whole";
        }
    }

    // On one line that does not wrap, the runs stay small too, and an ellipsis ends it early.
    TextSettings oneLine;
    oneLine.Wrap = false;
    // With wrapping off and the default overflow, the line runs far past the 900 box and still
    // keeps all 100,000 characters.
    auto drawnOut = TextLayout::Create(unbroken.substr(0, 100000), oneLine, 900, 0);
    EXPECT_EQ(drawnOut->LineCount(), 1);
    EXPECT_EQ(Joined(*drawnOut), unbroken.substr(0, 100000));
    for (const auto& run : drawnOut->Runs()) ASSERT_LE(run.Text.size(), 256u);
    oneLine.Overflow = TextOverflow::Ellipsis;
    auto ended = TextLayout::Create(unbroken.substr(0, 100000), oneLine, 900, 0);
    EXPECT_TRUE(ended->Ellipsized());
    // Counted in bytes, three of them for the mark: the text ends near the edge of the box instead
    // of carrying the hidden remainder along.
    EXPECT_LT(Joined(*ended).size(), 200u);
    EXPECT_TRUE(InsideBox(*ended));
}

TEST(TextLimitsTest, BoundsCoverTheRunsAlsoWhereTheyLeaveTheBox) {
    TextSettings settings;
    settings.Wrap = false;
    settings.AlignH = TextAlignH::Center;
    auto layout = TextLayout::Create("a line much wider than its tiny box", settings, 100, 60);
    const ScreenRect b = layout->Bounds();
    EXPECT_LT(b.X, 0) << "centred and wider than the box: it sticks out on both sides";
    EXPECT_GT(b.Right(), 100);
    EXPECT_NEAR(b.Width, layout->Size().X, 0.5f);
    // Without text there is nothing to cover, so the bounds are empty rather than the size of the
    // box.
    EXPECT_TRUE(TextLayout::Create("", settings, 100, 60)->Bounds().IsEmpty());
}

TEST(TextLimitsTest, MarkupFullOfOpeningBracketsParsesAsText) {
    std::string text;
    // No closing bracket ever follows. A parser that searched the rest of the text at each of the
    // 50,000 openings would read about 2.5 billion characters.
    for (int i = 0; i < 50000; ++i) text += "<a";
    TextSettings settings;
    EXPECT_EQ(ParseMarkup(text, settings).Plain, text);
    // The first bracket cannot open a tag and stays as text, while the second still starts the
    // bold tag.
    EXPECT_EQ(ParseMarkup("<<b>x</b>", settings).Plain, "<x");
}

}  // namespace
}  // namespace engine
