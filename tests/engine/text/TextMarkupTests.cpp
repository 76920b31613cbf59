/*
 * Checks how marked-up strings become styled spans, and how a string is restricted or escaped
 * before it is joined to other markup. Two tables drive the first half of each topic: a loop
 * parses each row and compares the result span by span with the expected one. RestrictMarkup and
 * EscapeMarkup return markup, not plain text, so their results go through ParseMarkup again and
 * the checks look at what would finally be shown. Default TextSettings supply the base style,
 * which is why sizes are expected as factors of a 40 px font.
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
    // Spans hold the text after tags are taken out; a tag that is not accepted remains here as
    // ordinary characters.
    std::string text;
    bool bold = false, italic = false;
    Color color = Black;
    // Factor on the font size of the settings, not pixels: <size=20> on the 40 px default gives 20
    // / 40 = 0.5.
    float scale = 1;
    // Index into the parsed link list, with -1 for text outside a link. The first link of a text
    // has index 0, so 0 cannot stand for "none".
    int link = -1;
};

// One row of the parser table. The links member has a default so that rows without links can leave
// it out.
struct MarkupCase {
    const char* name;
    const char* markup;
    std::vector<SpanCase> spans;
    std::string plain;
    std::vector<std::string> links = {};
};

// Neighbouring text of the same style is expected as one span: "a</b>b" gives "ab", not "a" and
// "b". Percentages multiply the size around them, so 200% inside <size=20> is 0.5 * 2 = 1.0, while
// a plain number replaces it. After a refused opening tag its closing tag has nothing to close and
// is dropped, which is why "<color=red>x</color>" keeps the first tag as text but loses the
// second.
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
    // Sizes keep to a range of the font size (40 here), however they are written or nested.
    {"a huge size is capped", "<size=20000>W</size>", {{"W", false, false, Black, MaxSizeScale}}, "W"},
    {"a tiny size is raised", "<size=1>w</size>", {{"w", false, false, Black, MinSizeScale}}, "w"},
    {"nested percentages stay finite", "<size=1e30%><size=1e30%>x", {{"x", false, false, Black, MaxSizeScale}}, "x"},
    {"nested shrinking stays visible", "<size=1%><size=1%>x", {{"x", false, false, Black, MinSizeScale}}, "x"},
    {"a size that is no number stays as text",
     "<size=inf>a<size=nan>b",
     {{"<size=inf>a<size=nan>b"}},
     "<size=inf>a<size=nan>b"},
    {"noparse shows tags as written", "<noparse><b>x</b></noparse>y", {{"<b>x</b>y"}}, "<b>x</b>y"},
    {"noparse ends in any letter case", "<NOPARSE><b></NoParse><b>x", {{"<b>"}, {"x", true}}, "<b>x"},
    {"an unclosed noparse runs to the end", "a<noparse><i>b", {{"a<i>b"}}, "a<i>b"},
};

TEST(TextMarkupTest, ParsesTheMarkupIntoStyledSpans) {
    TextSettings settings;  // 40 px, black
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        // Every row is parsed with the same untouched settings, so differences between rows come
        // from the markup alone.
        ParsedText parsed = ParseMarkup(c.markup, settings);
        EXPECT_EQ(parsed.Plain, c.plain);
        EXPECT_EQ(parsed.Links, c.links);
        // Must stop the test on a mismatch, because the loop below indexes the parsed spans by the
        // expected count.
        ASSERT_EQ(parsed.Spans.size(), c.spans.size());
        for (size_t i = 0; i < c.spans.size(); ++i) {
            const auto& expected = c.spans[i];
            const auto& actual = parsed.Spans[i];
            EXPECT_EQ(actual.Text, expected.text) << "span " << i;
            EXPECT_EQ(actual.Bold, expected.bold) << "span " << i;
            EXPECT_EQ(actual.Italic, expected.italic) << "span " << i;
            EXPECT_EQ(actual.SpanColor, expected.color) << "span " << i;
            // Scales come from divisions and products of floats, so they are compared with a
            // tolerance rather than bit by bit.
            EXPECT_FLOAT_EQ(actual.SizeScale, expected.scale) << "span " << i;
            EXPECT_EQ(actual.Link, expected.link) << "span " << i;
        }
    }
}

// With RichText off, "<b>x</b>" has to come back as a single span with its tags intact. Bold and
// Red are set to values other than the defaults, so the test can tell that the span took its style
// from the settings and not from the tag.
TEST(TextMarkupTest, WithoutRichTextTheMarkupIsShownAndTheSettingsStyleApplies) {
    TextSettings settings;
    settings.RichText = false;
    settings.Bold = true;
    settings.TextColor = Red;
    ParsedText parsed = ParseMarkup("<b>x</b>", settings);
    ASSERT_EQ(parsed.Spans.size(), 1u);
    EXPECT_EQ(parsed.Spans[0].Text, "<b>x</b>");
    EXPECT_TRUE(parsed.Spans[0].Bold);
    EXPECT_EQ(parsed.Spans[0].SpanColor, Red);
}

// ---- texts from elsewhere -------------------------------------------------------------------

constexpr MarkupTags Emphasis = MarkupTags::Bold | MarkupTags::Italic;

// One row for RestrictMarkup. The spans describe the final display, while shownAsWritten lists the
// tags that were refused, in the order they occur in the text.
struct RestrictCase {
    const char* name;
    const char* text;
    std::vector<SpanCase> spans;  // of the restricted text, parsed alone
    std::vector<std::string> shownAsWritten;
};

// Only tags that form a pair and are in the allowed set take effect. In "<b><i>x</b>y</i>" the
// bold pair closes before the italic one, so x is bold and italic and y is italic only. In
// "<i>open <b>x</b>" the <i> has no partner and becomes text, yet the bold pair after it still
// applies. Fragments such as "<3" and "a<b" show too but are not listed, since no complete tag is
// there to name.
const std::vector<RestrictCase> RestrictCases = {
    {"allowed pairs apply", "a<b>b<i>c</i></b>", {{"a"}, {"b", true}, {"c", true, true}}, {}},
    {"pairs of a kind close in any order", "<b><i>x</b>y</i>", {{"x", true, true}, {"y", false, true}}, {}},
    {"a closing tag without its opening shows", "1.20</b> 1.21", {{"1.20</b> 1.21"}}, {"</b>"}},
    {"an opening tag without its closing shows", "<i>open <b>x</b>", {{"<i>open "}, {"x", true}}, {"<i>"}},
    {"tags not allowed show",
     "<size=20000>W</size><color=#FF0000>r</color><link=x>l</link>",
     {{"<size=20000>W</size><color=#FF0000>r</color><link=x>l</link>"}},
     {"<size=20000>", "</size>", "<color=#FF0000>", "</color>", "<link=x>", "</link>"}},
    {"noparse in the text shows, its content is read",
     "<noparse><i>x</i></noparse>",
     {{"<noparse>"}, {"x", false, true}, {"</noparse>"}},
     {"<noparse>", "</noparse>"}},
    {"tag-shaped text that is no tag is named", "<u>x</u> <3 a<b", {{"<u>x</u> <3 a<b"}}, {"<u>", "</u>"}},
    {"a text without tags", "1 > 0", {{"1 > 0"}}, {}},
};

TEST(RestrictMarkupTest, KeepsPairedAllowedTagsAndShowsTheRestAsWritten) {
    TextSettings settings;
    for (const auto& c : RestrictCases) {
        SCOPED_TRACE(c.name);
        // Emphasis allows bold and italic alone, so size, colour, link and noparse tags must all
        // end up as visible text.
        const RestrictedMarkup restricted = RestrictMarkup(c.text, Emphasis);
        EXPECT_EQ(restricted.ShownAsWritten, c.shownAsWritten);
        const ParsedText parsed = ParseMarkup(restricted.Text, settings);
        ASSERT_EQ(parsed.Spans.size(), c.spans.size()) << restricted.Text;
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(parsed.Spans[i].Text, c.spans[i].text) << "span " << i;
            EXPECT_EQ(parsed.Spans[i].Bold, c.spans[i].bold) << "span " << i;
            EXPECT_EQ(parsed.Spans[i].Italic, c.spans[i].italic) << "span " << i;
            // Neither size nor link tags are allowed here, so the scale must be exactly 1 and no
            // link may exist, even in the row that contains both.
            EXPECT_EQ(parsed.Spans[i].SizeScale, 1) << "span " << i;
            EXPECT_EQ(parsed.Spans[i].Link, -1) << "span " << i;
        }
    }
}

// Texts that try to reach the markup they are set into: close its tags, leave one open, or take
// its next '>' for a tag of their own.
TEST(RestrictMarkupTest, ATextCannotChangeTheMarkupAroundIt) {
    // Each text meets each frame below. The cut-off ones matter most with the last frame: "x<b"
    // followed by ">!" would read as "x<b>!" if joined as it stands, which swallows the bracket
    // and turns the "!" bold.
    const std::vector<std::string> texts = {
        "</b></i></color></size></link>",
        "<b><i><color=#FF0000><size=90>",
        "x<b",
        "a<color=#FF0000",
        "</noparse>",
        "<noparse>",
        "<noparse",
        "<<b>>",
        "\xff<b>\xfe",
    };
    // The app's own markup around the text: it ends in "!", which must keep the outer style.
    const std::vector<std::pair<std::string, std::string>> frames = {
        {"<b>", "</b>!"}, {"<i>", "</i>!"}, {"<size=20>", "</size>!"}, {"", ">!"}};
    TextSettings settings;
    for (const std::string& text : texts) {
        for (const auto& [before, after] : frames) {
            std::string markup = before;
            // Only the inserted text is restricted; the frame's tags are added unchanged and must
            // still work.
            markup += RestrictMarkup(text, Emphasis).Text;
            markup += after;
            SCOPED_TRACE(markup);
            const ParsedText parsed = ParseMarkup(markup, settings);
            // Guards the back() call below, which is undefined on an empty vector.
            ASSERT_FALSE(parsed.Spans.empty());
            const TextSpan& last = parsed.Spans.back();
            // The frame closes its own tag before the "!", so any style left on this last span
            // must have come from the inserted text.
            EXPECT_TRUE(last.Text.ends_with("!"));
            EXPECT_FALSE(last.Bold);
            EXPECT_FALSE(last.Italic);
            EXPECT_EQ(last.SizeScale, 1);
            EXPECT_EQ(last.SpanColor, Black);
            EXPECT_NE(parsed.Plain.find(text), std::string::npos) << "the text shows as written";
        }
    }
}

// Unlike RestrictMarkup, EscapeMarkup lets no tag apply. The inputs include noparse tags in mixed
// case and bytes that are not UTF-8, and each must come back byte for byte in Plain.
TEST(RestrictMarkupTest, EscapedTextShowsExactlyAsWritten) {
    TextSettings settings;
    for (const std::string text : {"<b>x</b>", "</noparse>", "<NOPARSE>x</NoParse>y", "<<b>>", "a<", "<size=20000>W",
                                   "<link=x>tap</link>", "\xff<i>\xfe"}) {
        SCOPED_TRACE(text);
        const ParsedText parsed = ParseMarkup(EscapeMarkup(text), settings);
        EXPECT_EQ(parsed.Plain, text);
        // One span means that whatever the escaping adds to the string leaves no break in the
        // displayed text.
        ASSERT_EQ(parsed.Spans.size(), 1u);
        EXPECT_FALSE(parsed.Spans[0].Bold);
        EXPECT_FALSE(parsed.Spans[0].Italic);
        EXPECT_EQ(parsed.Spans[0].Link, -1);
    }
    EXPECT_EQ(EscapeMarkup("1 > 0, & more"), "1 > 0, & more") << "a text without '<' is left alone";
}

}  // namespace
}  // namespace engine
