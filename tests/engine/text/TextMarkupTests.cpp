/*
 * Parses marked-up strings and compares the resulting spans, plain text and link list with a table
 * of expectations. One test walks the table, checks the number of spans and then compares each
 * span field by field. The expected colours and scales are relative to default settings, where
 * black and scale 1 mean that no tag changed anything. A second test turns rich text off, so that
 * the style can come only from the settings.
 */
#include "engine/text/TextMarkup.h"

#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"

namespace engine {
namespace {

constexpr Color Red = Color::FromRgba8(255, 0, 0);
constexpr Color Black = Color::Black();

// One expected span: text, bold, italic, colour, size scale, link index.
struct SpanCase {
    std::string text;
    bool bold = false, italic = false;
    Color color = Black;
    // Relative to the font size in the settings: a size of 20 against the default 40 is 0.5.
    float scale = 1;
    // Index into the parsed links, or -1 outside any link.
    int link = -1;
};

// The spans stand in reading order and their texts together make up the plain text. Cases without
// links leave the last field out.
struct MarkupCase {
    const char* name;
    const char* markup;
    std::vector<SpanCase> spans;
    std::string plain;
    std::vector<std::string> links = {};
};

// A percentage multiplies the size around it: 200% inside size 20 gives 0.5 times 2, so scale 1. A
// tag with a bad value stays as text and opens nothing, so its closing tag is dropped like any
// other that has no partner, leaving "<color=red>x". An unknown tag keeps its closing part too. A
// dropped tag does not split the text, so "a</b>b" is one span.
const std::vector<MarkupCase> Cases = {
    {"plain text is one span", "Hello, world", {{"Hello, world"}}, "Hello, world"},
    {"bold and italic nest", "a<b>b<i>c</i></b>d", {{"a"}, {"b", true}, {"c", true, true}, {"d"}}, "abcd"},
    {"tag names ignore case", "<B>x</B>", {{"x", true}}, "x"},
    {"colour with and without alpha",
     "<color=#FF0000>r</color><color=#00FF0080>g</color>",
     {{"r", false, false, Red}, {"g", false, false, Color::FromRgba8(0, 255, 0, 128)}},
     "rg"},
    {"quoted colour", "<color=\"#ff0000\">r</color>", {{"r", false, false, Red}}, "r"},
    {"colours stack",
     "<color=#FF0000>a<color=#000000>b</color>c</color>",
     {{"a", false, false, Red}, {"b"}, {"c", false, false, Red}},
     "abc"},
    {"absolute and relative sizes",
     "<size=20>s<size=200%>t</size></size>",
     {{"s", false, false, Black, 0.5f}, {"t", false, false, Black, 1.0f}},
     "st"},
    {"links get indices in order",
     "<link=\"first\">one</link> <link=second>two</link>",
     {{"one", false, false, Black, 1, 0}, {" "}, {"two", false, false, Black, 1, 1}},
     "one two",
     {"first", "second"}},
    {"unknown tags stay as text", "<u>under</u>", {{"<u>under</u>"}}, "<u>under</u>"},
    {"bad values stay as text", "<color=red>x</color>", {{"<color=red>x"}}, "<color=red>x"},
    {"closing tags with nothing open are dropped", "a</b>b", {{"ab"}}, "ab"},
    {"a lone angle bracket is text", "1 < 2 > 0", {{"1 < 2 > 0"}}, "1 < 2 > 0"},
    {"an unclosed tag is text", "x<b", {{"x<b"}}, "x<b"},
    {"UTF-8 passes through", "<b>Żółć</b> Привет", {{"Żółć", true}, {" Привет"}}, "Żółć Привет"},
};

TEST(TextMarkupTest, ParsesTheMarkupIntoStyledSpans) {
    TextSettings settings;  // 40 px, black
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        ParsedText parsed = ParseMarkup(c.markup, settings);
        EXPECT_EQ(parsed.Plain, c.plain);
        EXPECT_EQ(parsed.Links, c.links);
        // Stops the test on a different count, since the loop indexes both lists with the same i.
        ASSERT_EQ(parsed.Spans.size(), c.spans.size());
        for (size_t i = 0; i < c.spans.size(); ++i) {
            const auto& expected = c.spans[i];
            const auto& actual = parsed.Spans[i];
            EXPECT_EQ(actual.Text, expected.text) << "span " << i;
            EXPECT_EQ(actual.Bold, expected.bold) << "span " << i;
            EXPECT_EQ(actual.Italic, expected.italic) << "span " << i;
            EXPECT_EQ(actual.SpanColor, expected.color) << "span " << i;
            EXPECT_FLOAT_EQ(actual.SizeScale, expected.scale) << "span " << i;
            EXPECT_EQ(actual.Link, expected.link) << "span " << i;
        }
    }
}

TEST(TextMarkupTest, WithoutRichTextTheMarkupIsShownAndTheSettingsStyleApplies) {
    TextSettings settings;
    settings.RichText = false;
    // The string holds a bold tag too, but it is shown literally, so the bold flag on the span can
    // come only from here.
    settings.Bold = true;
    settings.TextColor = Red;
    ParsedText parsed = ParseMarkup("<b>x</b>", settings);
    ASSERT_EQ(parsed.Spans.size(), 1u);
    EXPECT_EQ(parsed.Spans[0].Text, "<b>x</b>");
    EXPECT_TRUE(parsed.Spans[0].Bold);
    EXPECT_EQ(parsed.Spans[0].SpanColor, Red);
}

}  // namespace
}  // namespace engine
