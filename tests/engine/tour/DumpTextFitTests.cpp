// What a tour's dump says about each text: where its glyphs lie, whether some cannot be seen,
// whether it ends in "…" and whether a word of it is split across lines.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/tour/HostTourTarget.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::RectTransform;

// Builds labels on a canvas and reads back what the dump reports for them by name. Names must be
// unique within a test, because the lookup returns the first match.
class DumpTextFitTests : public test::UiFixture {
protected:
    // The box is given as left, top, width and height. Overflow is the default mode here, so tests
    // name a mode only when they want lines dropped or shortened.
    engine::Text& Label(RectTransform& parent, const std::string& name, engine::ScreenRect box, std::string text,
                        engine::TextOverflow overflow = engine::TextOverflow::Overflow) {
        auto& label = MakeBox(parent, name, box).GetGameObject().AddComponent<engine::Text>();
        engine::TextSettings settings;
        settings.Overflow = overflow;
        label.SetSettings(settings);
        label.SetText(std::move(text));
        return label;
    }
    // The dump's line of the object whose path ends in `name`.
    static nlohmann::json LineOf(const std::string& name) {
        // The dump holds one JSON object per line, so each line can be parsed by itself.
        std::istringstream lines(engine::HostTourTarget::DumpScene());
        for (std::string line; std::getline(lines, line);) {
            auto json = nlohmann::json::parse(line);
            const std::string path = json["path"];
            // The slash makes the whole last part of the path match, so a name that is merely the
            // tail of a longer one is not picked up.
            if (path.ends_with("/" + name)) return json;
        }
        // Becomes a JSON null, which the caller checks before reading any field.
        return nullptr;
    }
};

// Separates three findings. Overflow means glyphs are lost to view, whether they run out of the
// box, are dropped by Truncate or are cut by a mask; truncated is expected only for the ellipsis
// mode, and brokenWord only for a word wider than its box.
TEST_F(DumpTextFitTests, ATextOverflowsWhenItsGlyphsCannotBeSeenInItsBox) {
    auto& canvas = MakeCanvas("Canvas");
    const std::string longText = "A sentence far too long to fit into the small box it was given here";
    Label(canvas, "Fits", {100, 100, 800, 200}, "Short");
    Label(canvas, "RunsOut", {100, 400, 300, 60}, longText);
    Label(canvas, "Dropped", {100, 500, 300, 60}, longText, engine::TextOverflow::Truncate);
    Label(canvas, "Ended", {100, 600, 300, 60}, longText, engine::TextOverflow::Ellipsis);
    Label(canvas, "Split", {100, 700, 200, 300}, "Supercalifragilisticexpialidocious");

    // The clip spans y 800 to 900 and its label starts at 880, so the label's own box is large
    // enough but the mask cuts the glyphs.
    auto& clip = MakeBox(canvas, "Clip", {0, 800, 1080, 100});
    clip.GetGameObject().AddComponent<engine::RectMask>();
    Label(clip, "Clipped", {100, 880, 800, 200}, "Across the clip's edge");

    // The view ends at y 1200 and the label starts at 1250, inside content that reaches 1700. It
    // is out of sight now but can be scrolled to, so it must not count as overflow.
    auto& view = MakeBox(canvas, "View", {0, 1100, 1080, 100});
    view.GetGameObject().AddComponent<engine::RectMask>();
    auto& content = MakeBox(view, "Content", {0, 1100, 1080, 600});
    view.GetGameObject().AddComponent<engine::ScrollRect>().SetContent(&content);
    Label(content, "Scrolled", {100, 1250, 800, 200}, "Below the view, in its content");
    Step();

    struct Case {
        const char* name;
        bool overflow, truncated, brokenWord;
    };
    for (const Case c :
         {Case{"Fits", false, false, false}, Case{"RunsOut", true, false, false}, Case{"Dropped", true, false, false},
          Case{"Ended", false, true, false}, Case{"Split", false, false, true}, Case{"Clipped", true, false, false},
          Case{"Scrolled", false, false, false}}) {
        SCOPED_TRACE(c.name);
        const nlohmann::json line = LineOf(c.name);
        ASSERT_FALSE(line.is_null());
        EXPECT_EQ(line["overflow"], c.overflow);
        EXPECT_EQ(line["truncated"], c.truncated);
        EXPECT_EQ(line["brokenWord"], c.brokenWord);
        // Stops before the checks below index into the array.
        ASSERT_EQ(line["textBounds"].size(), 4u);
    }
    const nlohmann::json fits = LineOf("Fits");
    EXPECT_EQ(fits["textBounds"][0], 100.0) << "left-aligned at the box's left edge, on the logical screen";
    EXPECT_EQ(fits["textBounds"][1], 100.0);
    EXPECT_GT(fits["textBounds"][2], 0.0);
    // Compared with the box height of 60.
    EXPECT_GT(LineOf("RunsOut")["textBounds"][3], 60.0) << "its lines reach below the box";
}

}  // namespace
