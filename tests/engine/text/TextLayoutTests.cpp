/*
 * Lays out text with installed fonts and checks mostly relations between measurements, such as
 * wider, taller or a share of the free space, rather than fixed pixel sizes. A typical test fills
 * a TextSettings, passes it with a box to TextLayout and reads back the runs, the line count and
 * the size. A width or height of 0 leaves that side of the box unlimited. Two helpers group runs
 * into lines by their Y, which is how uneven lines and broken words show up.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

const char* Paragraph =
    "The quick brown fox jumps over the lazy dog while the catalog loads its add-ons one card at a time";

// Depends on the machine: the DejaVu Sans regular and bold files must be installed and be what
// fontconfig picks.
TEST(FontLibraryTest, FindsDejaVuSansThroughFontconfig) {
    auto& fonts = FontLibrary::Instance();
    // The library is a single shared instance, so the lock is kept until the end of the test,
    // covering both the lookups and the measuring.
    auto lock = fonts.Lock();
    EXPECT_EQ(fonts.FontFile(false, false).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(fonts.FontFile(true, false).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_NE(fonts.Font(40, false, true), nullptr) << "italic: a face of its own or synthesized";
    EXPECT_GT(fonts.MeasureWidth(40, true, false, "Bold"), fonts.MeasureWidth(40, false, false, "Bold"));
}

TEST(TextLayoutTest, WrapsAtTheBoxWidthAndNeverExceedsIt) {
    TextSettings settings;
    for (float width : {300.0f, 500.0f, 900.0f}) {
        SCOPED_TRACE(width);
        auto layout = TextLayout::Create(Paragraph, settings, width, 0);
        EXPECT_GT(layout->LineCount(), 1);
        EXPECT_LE(layout->Size().X, width);
        // The half pixel allows for rounding in the sum of position and width.
        for (const auto& run : layout->Runs()) EXPECT_LE(run.X + run.Width, width + 0.5f) << run.Text;
        // Wrapping decides only where lines start: the plain text keeps the spaces at which lines
        // were broken.
        EXPECT_EQ(layout->PlainText(), Paragraph);
    }
    auto narrow = TextLayout::Create(Paragraph, settings, 300, 0);
    auto wide = TextLayout::Create(Paragraph, settings, 900, 0);
    EXPECT_GT(narrow->LineCount(), wide->LineCount());

    // With wrapping off the width no longer breaks lines, so the text stays on one line even
    // though it is wider than 300.
    settings.Wrap = false;
    EXPECT_EQ(TextLayout::Create(Paragraph, settings, 300, 0)->LineCount(), 1);
}

TEST(TextLayoutTest, BreaksLinesAtNewlinesAndInsideWordsWiderThanTheBox) {
    TextSettings settings;
    // The lines are one, two, three, an empty one and five. The pair \r\n counts as one break, and
    // the two newlines in a row leave a blank line that is counted.
    EXPECT_EQ(TextLayout::Create("one\ntwo\r\nthree\n\nfive", settings, 0, 0)->LineCount(), 5);

    // The word has no space to break at, so more than one line is possible only by splitting it.
    auto layout = TextLayout::Create("Supercalifragilisticexpialidocious", settings, 200, 0);
    EXPECT_GT(layout->LineCount(), 1);
    std::string joined;
    for (const auto& run : layout->Runs()) {
        EXPECT_LE(run.Width, 200.5f);
        joined += run.Text;
    }
    EXPECT_EQ(joined, "Supercalifragilisticexpialidocious") << "no character is lost or repeated";
}

TEST(TextLayoutTest, PreferredSizeGrowsWithTheTextAndItsLineSpacing) {
    TextSettings settings;
    // Starts at zero, so the first text only has to have some width. With no width limit the texts
    // stay on one line and each must be wider than the one before.
    Vector2 previous{};
    for (const char* text : {"a", "a few words", "a few words and then a good many more of them to go"}) {
        Vector2 size = TextLayout::PreferredSize(text, settings, 0);
        EXPECT_GT(size.X, previous.X) << text;
        EXPECT_GT(size.Y, 0) << text;
        previous = size;
    }
    Vector2 oneLine = TextLayout::PreferredSize("x", settings, 0);
    Vector2 wrapped = TextLayout::PreferredSize(Paragraph, settings, 400);
    EXPECT_LE(wrapped.X, 400);
    // More than two line heights means that the paragraph took at least three lines at this width.
    EXPECT_GT(wrapped.Y, 2 * oneLine.Y);

    TextSettings spaced = settings;
    spaced.LineSpacing = 2;
    Vector2 twoLines = TextLayout::PreferredSize("a\nb", settings, 0);
    Vector2 twoSpaced = TextLayout::PreferredSize("a\nb", spaced, 0);
    // Spacing stretches the step between lines, not the first line. With a line height of 40, two
    // lines go from 80 to 40 + 80 = 120, which is 40 more.
    EXPECT_NEAR(twoSpaced.Y - twoLines.Y, oneLine.Y, 1.0f) << "the second line moves down one more line height";
}

TEST(TextLayoutTest, AlignsLinesInsideTheBox) {
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float expectX;  // fraction of the free width left of the text
        float expectY;
    } cases[] = {{TextAlignH::Left, TextAlignV::Top, 0, 0},
                 {TextAlignH::Center, TextAlignV::Middle, 0.5f, 0.5f},
                 {TextAlignH::Right, TextAlignV::Bottom, 1, 1}};
    for (const auto& c : cases) {
        TextSettings settings;
        settings.AlignH = c.h;
        settings.AlignV = c.v;
        auto layout = TextLayout::Create("Hi", settings, 600, 400);
        // Stops the test before the first run is read if the text came back empty or in pieces.
        ASSERT_EQ(layout->Runs().size(), 1u);
        const auto& run = layout->Runs()[0];
        // If the run were 40 wide, centring would put it at 0.5 * (600 - 40) = 280 and right
        // alignment at 560.
        EXPECT_NEAR(run.X, c.expectX * (600 - run.Width), 0.01f);
        EXPECT_NEAR(run.Y, c.expectY * (400 - run.Height), 0.01f);
    }
}

// A box just too narrow for one line leaves a lone last word; balanced, the two lines share the
// words about equally and sit in the full box as the alignment says.
TEST(TextLayoutTest, BalancedLinesShareTheWordsAndKeepTheirPlaceInTheBox) {
    const std::string text = "Mark the add-ons you like and find them again";
    TextSettings plain;
    // The unlimited layout gives the width of the text on one line. Four pixels less is just
    // enough to push the last word down.
    const float box = TextLayout::Create(text, plain, 0, 0)->Size().X - 4;
    auto lineWidths = [](const TextLayout& layout) {
        // The map is ordered by the top edge, so begin() is the first line and rbegin() the last.
        // Runs must share the exact same Y to count as one line, which suits a text of a single
        // size.
        std::map<float, std::pair<float, float>> lines;  // top -> (left, right)
        for (const auto& run : layout.Runs()) {
            // The first run of a line sets its left and right edges. For later runs try_emplace
            // changes nothing and reports that nothing was added, and the edges are then widened
            // to take the run in.
            auto [it, added] = lines.try_emplace(run.Y, run.X, run.X + run.Width);
            if (!added)
                it->second = {std::min(it->second.first, run.X), std::max(it->second.second, run.X + run.Width)};
        }
        return lines;
    };
    auto ragged = lineWidths(*TextLayout::Create(text, plain, box, 0));
    // The code below reads the first and the last line as two different ones, so there must be
    // exactly two.
    ASSERT_EQ(ragged.size(), 2u);
    const float lone = ragged.rbegin()->second.second - ragged.rbegin()->second.first;
    EXPECT_LT(lone, 0.25f * box) << "the fixture must leave a lone word";

    for (TextAlignH align : {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        TextSettings balanced = plain;
        balanced.Balance = true;
        balanced.AlignH = align;
        auto layout = TextLayout::Create(text, balanced, box, 0);
        EXPECT_EQ(layout->LineCount(), 2);
        // Balancing shortens the lines but not the box, which alignment still measures against.
        EXPECT_EQ(layout->BoxWidth(), box);
        auto lines = lineWidths(*layout);
        ASSERT_EQ(lines.size(), 2u);
        const auto [firstLeft, firstRight] = lines.begin()->second;
        const auto [lastLeft, lastRight] = lines.rbegin()->second;
        // Unbalanced, the last line was under a quarter of the box; here it must exceed 60 percent
        // of the first line.
        EXPECT_GT(lastRight - lastLeft, 0.6f * (firstRight - firstLeft));
        for (const auto& [top, line] : lines) {
            const float free = box - (line.second - line.first);
            // For a box of 500 and a line of 300 the free width is 200, so the line starts at 0,
            // 100 or 200.
            const float expected = align == TextAlignH::Left ? 0 : align == TextAlignH::Center ? free / 2 : free;
            EXPECT_NEAR(line.first, expected, 0.5f) << top;
        }
    }
}

TEST(TextLayoutTest, TruncateDropsTheLinesBelowTheBox) {
    TextSettings settings;
    float lineHeight = TextLayout::PreferredSize("x", settings, 0).Y;
    // Two and a half lines high: the third line fits only in part. Overflowing text keeps all four
    // lines and reports a size taller than the box, while truncated text drops the partly fitting
    // line too and keeps two.
    auto overflow = TextLayout::Create("1\n2\n3\n4", settings, 0, lineHeight * 2.5f);
    EXPECT_EQ(overflow->LineCount(), 4);
    EXPECT_GT(overflow->Size().Y, lineHeight * 2.5f);
    settings.Overflow = TextOverflow::Truncate;
    auto truncated = TextLayout::Create("1\n2\n3\n4", settings, 0, lineHeight * 2.5f);
    EXPECT_EQ(truncated->LineCount(), 2);
    EXPECT_EQ(truncated->Runs().size(), 2u);
}

// The text of each line, joined by single spaces: equal to the source text exactly when no
// word was broken (for sources with single spaces).
std::string JoinedLines(const TextLayout& layout) {
    std::string joined;
    // A negative value marks that no run has been seen, so no space is put before the first line.
    float lineY = -1;
    for (const auto& run : layout.Runs()) {
        // A change of Y means a new line. Runs on one line are joined directly, since they carry
        // their own spaces, while the space at a wrap has to be absent from the runs. A word split
        // over two lines gains a space here and no longer matches the source.
        if (run.Y != lineY && lineY >= 0) joined += ' ';
        lineY = run.Y;
        joined += run.Text;
    }
    return joined;
}

TEST(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings settings;
    settings.AutoSize = true;
    settings.MinSize = 10;
    settings.MaxSize = 120;
    struct Case {
        const char* text;
        float width, height;
    } cases[] = {{"Download", 400, 200}, {Paragraph, 600, 300}, {"Short words only", 1000, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto layout = TextLayout::Create(c.text, settings, c.width, c.height);
        float used = layout->FontSizeUsed();
        // The size must lie strictly between the limits, otherwise a limit and not the box would
        // have decided it.
        ASSERT_GT(used, settings.MinSize);
        ASSERT_LT(used, settings.MaxSize);
        EXPECT_LE(layout->Size().X, c.width + 0.5f);
        EXPECT_LE(layout->Size().Y, c.height + 0.5f);
        EXPECT_EQ(JoinedLines(*layout), c.text) << "no word is broken at the chosen size";

        // Lays the same text out one size larger with auto-sizing off, to show that the chosen
        // size was the largest and not merely one that fits.
        TextSettings fixed = settings;
        fixed.AutoSize = false;
        fixed.FontSize = used + 1;
        auto next = TextLayout::Create(c.text, fixed, c.width, c.height);
        // Width needs no check of its own: with wrapping on, a word too wide for the box is
        // broken, and the joined lines then differ from the text.
        bool nextFits = next->Size().Y <= c.height + 0.5f && JoinedLines(*next) == c.text;
        EXPECT_FALSE(nextFits) << "one size larger would have fitted too";
        EXPECT_EQ(next->FontSizeUsed(), used + 1) << "without auto-size the settings' size is used";
    }
    // Even size 10 is too large for this box. The minimum is still used, so a layout can be larger
    // than its box.
    auto tiny = TextLayout::Create(Paragraph, settings, 50, 20);
    EXPECT_EQ(tiny->FontSizeUsed(), settings.MinSize) << "nothing fits: the minimum";
    auto roomy = TextLayout::Create("x", settings, 2000, 2000);
    EXPECT_EQ(roomy->FontSizeUsed(), settings.MaxSize) << "everything fits: the maximum";
}

// Names in boxes of a card or a bar: a word is never split across lines. A text shrinks until
// its longest word fits, then wraps; what does not fit at the smallest size ends in "…".
TEST(TextLayoutTest, NamesShrinkUntilTheirLongestWordFitsThenWrapThenEndInAnEllipsis) {
    constexpr float Max = 40, Min = 20;
    // Gives a box width in which the text just fits on one line at the given size; the extra pixel
    // absorbs rounding. A width taken at size 30 therefore forces a text that starts at 40 to
    // shrink.
    auto widthAt = [](const char* text, float size) {
        TextSettings at;
        at.FontSize = size;
        return TextLayout::PreferredSize(text, at, 0).X + 1;
    };
    auto lineHeightAt = [](float size) {
        TextSettings at;
        at.FontSize = size;
        return TextLayout::PreferredSize("x", at, 0).Y;
    };
    // Widths measured at 14 lie below the minimum of 20, so the text cannot fit on one line at any
    // allowed size. At 20 it needs about 20 / 14, or 1.4, box widths: too much for one line, but
    // little enough for the title to fit on two.
    struct Case {
        const char* name;
        const char* text;
        bool wrap, wrapAtMinSize;
        float width;
        int lines;  // the box holds this many lines of the largest size
        int expectLines;
        bool expectShrunk, expectEllipsis;
    } cases[] = {
        // A one-word name wider than the box at the largest size: smaller, on one line.
        {"one word shrinks", "Constructions", true, false, widthAt("Constructions", 30), 2, 1, true, false},
        // Two words: the size at which the longer fits, on two lines; nothing cut.
        {"two words wrap", "Adventures and more", true, false, widthAt("Adventures", 34), 2, 2, true, false},
        // Wider than the box even at the smallest size: cut with the ellipsis, not broken.
        {"one word too long", "Будівництво", true, false, widthAt("Будівництво", 14), 2, 1, true, true},
        // A title on one line that one line does not hold at the smallest size: a second line.
        {"title takes two lines", "TRADE - обмен между игроками", false, true,
         widthAt("TRADE - обмен между игроками", 14), 2, 2, true, false},
        // The same title without a second line ends in "…" on one line.
        {"title on one line", "TRADE - обмен между игроками", false, false, widthAt("TRADE - обмен между игроками", 14),
         2, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings settings;
        settings.AutoSize = true;
        settings.MinSize = Min;
        settings.MaxSize = Max;
        settings.FontSize = Max;
        settings.Wrap = c.wrap;
        settings.WrapAtMinSize = c.wrapAtMinSize;
        settings.Overflow = TextOverflow::Ellipsis;
        // The height is counted in lines of the largest size, so two lines fit at every size tried
        // and the width is what forces the shrinking.
        const float height = lineHeightAt(Max) * static_cast<float>(c.lines) + 1;
        auto layout = TextLayout::Create(c.text, settings, c.width, height);
        EXPECT_EQ(layout->LineCount(), c.expectLines);
        EXPECT_EQ(layout->FontSizeUsed() < Max, c.expectShrunk) << layout->FontSizeUsed();
        EXPECT_EQ(layout->Ellipsized(), c.expectEllipsis);
        // Cutting a word and adding the mark does not count as breaking it; only carrying its rest
        // over to another line does.
        EXPECT_FALSE(layout->BrokeWord());
        EXPECT_LE(layout->Size().X, c.width + 0.5f);
        EXPECT_LE(layout->Size().Y, height + 0.5f);
        const std::string shown = JoinedLines(*layout);
        if (c.expectEllipsis) {
            // The mark takes three bytes in UTF-8, so at least four bytes mean that some of the
            // text is left in front of it.
            ASSERT_GE(shown.size(), 4u);
            const std::string kept = shown.substr(0, shown.size() - 3);
            EXPECT_EQ(shown.substr(kept.size()), "\u2026");
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the text begins with what was kept.
            EXPECT_EQ(std::string(c.text).rfind(kept, 0), 0u) << shown << ": the start of the text, then the mark";
            // The mark is the last resort: the size must have reached the minimum before anything
            // is cut.
            EXPECT_EQ(layout->FontSizeUsed(), Min);
        } else {
            EXPECT_EQ(shown, c.text) << "every word whole";
        }
    }
}

// A text that is not auto-sized and may overflow still breaks an over-long word (a link in a
// description), and says so.
TEST(TextLayoutTest, AWordWiderThanAnOverflowingBoxIsBrokenAndReported) {
    TextSettings settings;
    EXPECT_TRUE(TextLayout::Create("Supercalifragilisticexpialidocious", settings, 200, 0)->BrokeWord());
    // Wrapping at spaces is not reported as a broken word.
    EXPECT_FALSE(TextLayout::Create(Paragraph, settings, 300, 0)->BrokeWord());
}

TEST(TextLayoutTest, LinkAtFindsTheLinkUnderAPoint) {
    TextSettings settings;
    // The link's name is accepted both with quotes and without them.
    auto layout = TextLayout::Create("Read the <link=\"policy\">privacy policy</link> or <link=mail>write</link>.",
                                     settings, 0, 0);
    ASSERT_EQ(layout->Links().size(), 2u);
    const TextRunPlacement* policy = nullptr;
    const TextRunPlacement* plain = nullptr;
    for (const auto& run : layout->Runs()) {
        // A run holds the index of its link, 0 for the first and 1 for the second, and -1 when it
        // is outside any link.
        if (run.Link == 0) policy = &run;
        // Only the first plain run is kept, the words before the first link, so the point tested
        // inside it lies well away from both links.
        if (run.Link == -1 && !plain) plain = &run;
    }
    ASSERT_TRUE(policy && plain);
    EXPECT_EQ(policy->Text, "privacy policy");
    EXPECT_EQ(layout->LinkAt({policy->X + policy->Width / 2, policy->Y + policy->Height / 2}), "policy");
    EXPECT_EQ(layout->LinkAt({plain->X + 1, plain->Y + 1}), std::nullopt);
    // A point outside the text gives no link, not the nearest one.
    EXPECT_EQ(layout->LinkAt({-5, -5}), std::nullopt);
    // Takes a point one pixel inside the right edge of the second link, to check that the link
    // reaches to its end. The text has no width limit and stays on one line, so the first link's Y
    // serves for both.
    float end = 0;
    for (const auto& run : layout->Runs())
        if (run.Link == 1) end = run.X + run.Width - 1;
    EXPECT_EQ(layout->LinkAt({end, policy->Y + 5}), "mail");
}

TEST(TextLayoutTest, StylesChangeTheMeasureAndSizeTagsTheLineHeight) {
    TextSettings settings;
    Vector2 regular = TextLayout::PreferredSize("Catalog", settings, 0);
    Vector2 bold = TextLayout::PreferredSize("<b>Catalog</b>", settings, 0);
    Vector2 large = TextLayout::PreferredSize("<size=80>Catalog</size>", settings, 0);
    EXPECT_GT(bold.X, regular.X);
    // Twice the width follows from a default size of about 40 against the 80 of the tag. The tenth
    // allows for glyph widths that do not scale exactly.
    EXPECT_NEAR(large.X, regular.X * 2, regular.X * 0.1f);
    EXPECT_NEAR(large.Y, regular.Y * 2, regular.Y * 0.1f);
    auto mixed = TextLayout::Create("small <size=80>BIG</size>", settings, 0, 0);
    ASSERT_EQ(mixed->Runs().size(), 2u);
    // The two runs differ in height, so their tops cannot be used to line them up; the baseline is
    // what they share.
    EXPECT_EQ(mixed->Runs()[0].Baseline, mixed->Runs()[1].Baseline) << "one baseline per line";
    EXPECT_EQ(mixed->Runs()[1].FontSize, 80);
}

TEST(TextLayoutTest, LayoutsCanBeMadeOnSeveralThreadsAtOnce) {
    TextSettings settings;
    // Measured on one thread before the others start, this is the value that the 4 * 20 = 80
    // concurrent measurements must repeat.
    float expected = TextLayout::PreferredSize(Paragraph, settings, 500).Y;
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // The threads share the settings and the expected value by reference but only read
            // them. The counter is atomic because several threads may raise it at once.
            for (int i = 0; i < 20; ++i)
                if (TextLayout::PreferredSize(Paragraph, settings, 500).Y != expected) ++mismatches;
        });
    // The threads use this test's local variables, so they must all have finished before the count
    // is read and the variables go away.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace engine
