// The add-on page with texts far longer than its screen: the whole page scrolls, the buttons
// stay in view, paragraphs stay apart and the name in the bar fits between its buttons.
#include <gmock/gmock.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/ScreenshotStripScrollRect.h"
#include "ui/scrolls/FixedScrollRect.h"

namespace {

class AddonPageLongTextsTests : public test::ListsFixture {
protected:
    // An add-on whose description has `paragraphs` paragraphs of about 500 characters.
    int AddLongAddon(const std::string& name, int paragraphs) {
        std::string paragraph;
        while (paragraph.size() < 500) paragraph += "Blocks, tools and a village to explore. ";
        std::string description;
        for (int i = 0; i < paragraphs; ++i) description += (i ? "\n\n" : "") + paragraph;
        const int nameId = writer->AddText({{"en", name}});
        const int descriptionId = writer->AddText({{"en", description}});
        Package("v2/addons/long/icon.png", 16, 16);
        const int id = writer->AddAddon(nameId, "v2/addons/long/icon.png", descriptionId);
        writer->AddImages(id, {"v2/addons/long/icon.png"});
        return id;
    }
    std::shared_ptr<app::AddonPage> OpenPage(int id) {
        auto page = std::make_shared<app::AddonPage>(id, Stack());
        page->LoadAndSetAddonData();
        Stack().ShowLast(page);
        Rt().RunFor(1);
        return page;
    }
    static engine::Text& TextOf(app::LocalizedFromDBText* text) {
        return *text->GetGameObject().GetComponent<engine::Text>();
    }
    static engine::ScreenRect RectOf(engine::Component& c) {
        return engine::RectTransform::Of(c.GetGameObject()).GetScreenRect();
    }
};

// 10,000 characters: the description grows its box inside the page's scroll view, which can
// bring its end into view above the buttons; the buttons never move.
TEST_F(AddonPageLongTextsTests, ALongDescriptionScrollsWithThePageAndTheButtonsStay) {
    auto page = OpenPage(AddLongAddon("A village", 20));
    auto& container = *page->ElementsContainer();
    engine::Text& description = TextOf(container.DescriptionText());
    ASSERT_GE(description.GetText().size(), 10000u);
    auto* view = container.GetGameObject().Find("PageScrollRect");
    ASSERT_NE(view, nullptr);
    engine::ScrollRect& scroll = *view->GetComponent<engine::ScrollRect>();
    const engine::ScreenRect viewRect = scroll.ViewRect().GetScreenRect();
    const engine::ScreenRect download = RectOf(*container.RewardButton());
    EXPECT_LE(viewRect.Bottom(), download.Y) << "the scroll view ends above the buttons";

    const auto layout = description.GetLayout();
    const engine::ScreenRect box = RectOf(description);
    EXPECT_GE(box.Height + 0.5f, layout->Size().Y) << "the box holds every line";
    EXPECT_FALSE(layout->DroppedLines());
    EXPECT_GT(scroll.Content()->Size().Y, 10 * viewRect.Height);

    scroll.SetVerticalNormalizedPosition(0);
    Rt().RunFor(1);
    const engine::ScreenRect scrolled = RectOf(description);
    EXPECT_NEAR(scrolled.Bottom(), viewRect.Bottom() - 48, 2) << "the end of the description comes into view";
    EXPECT_EQ(RectOf(*container.RewardButton()).Y, download.Y);
}

// A drag that starts on the screenshots goes to the strip when it moves along it, and to the
// page when it moves across it, so that the page scrolls from anywhere on it.
TEST_F(AddonPageLongTextsTests, ADragOnTheScreenshotsScrollsThePageWhenItMovesAcrossThem) {
    const int id = AddLongAddon("Strip", 20);
    writer->AddImages(id, {"v2/addons/long/icon.png", "v2/addons/long/icon.png"});
    auto page = OpenPage(id);
    auto& container = *page->ElementsContainer();
    auto* strip =
        dynamic_cast<app::ScreenshotStripScrollRect*>(container.ImagesScrollRect()->ScrollRect()->ScrollRect());
    ASSERT_NE(strip, nullptr);
    engine::ScrollRect& pageScroll =
        *container.GetGameObject().Find("PageScrollRect")->GetComponent<engine::ScrollRect>();
    const engine::ScreenRect stripRect = strip->GetRectTransform().GetScreenRect();
    const engine::Vector2 start{stripRect.X + stripRect.Width / 2, stripRect.Y + stripRect.Height / 2};
    auto drag = [&](engine::Vector2 move) {
        engine::PointerEventData event;
        event.PressPosition = event.Position = start;
        event.PressWorldPosition = event.WorldPosition = engine::ScreenToWorldPoint(start);
        strip->OnBeginDrag(event);
        for (int i = 1; i <= 4; ++i) {
            event.Position = start + move * (static_cast<float>(i) / 4);
            event.WorldPosition = engine::ScreenToWorldPoint(event.Position);
            strip->OnDrag(event);
        }
        strip->OnEndDrag(event);
    };
    const float pageAt = pageScroll.Content()->AnchoredPosition().Y;
    const float stripAt = strip->Content()->AnchoredPosition().X;

    drag({0, -600});
    EXPECT_GT(pageScroll.Content()->AnchoredPosition().Y, pageAt + 300) << "up across the strip: the page moves up";
    EXPECT_EQ(strip->Content()->AnchoredPosition().X, stripAt);

    const float pageNow = pageScroll.Content()->AnchoredPosition().Y;
    drag({-400, 0});
    EXPECT_LT(strip->Content()->AnchoredPosition().X, stripAt - 100) << "along the strip: the screenshots move";
    EXPECT_EQ(pageScroll.Content()->AnchoredPosition().Y, pageNow);
}

// A stored line break shows as one: a blank line between paragraphs stays an empty line.
TEST_F(AddonPageLongTextsTests, ParagraphBreaksStayInTheDescription) {
    auto page = OpenPage(AddLongAddon("Paragraphs", 3));
    engine::Text& description = TextOf(page->ElementsContainer()->DescriptionText());
    const auto layout = description.GetLayout();
    const auto lines = [](const engine::TextLayout& l) {
        std::vector<float> tops;
        for (const auto& run : l.Runs())
            if (tops.empty() || run.Y > tops.back()) tops.push_back(run.Y);
        return tops;
    }(*layout);
    // Each paragraph ends its line; the blank line leaves a gap of two line heights.
    int gaps = 0;
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i] - lines[i - 1] > 1.5f * (lines[1] - lines[0])) ++gaps;
    EXPECT_EQ(gaps, 2);
}

// The name in the bar shrinks to fit between the back button and the star, and a name too long
// even then ends in an ellipsis inside its box.
TEST_F(AddonPageLongTextsTests, TheNameInTheBarShrinksThenEndsInAnEllipsis) {
    struct Case {
        std::string name;
        bool shrunk, cut;
    };
    const Case cases[] = {
        {"Short", false, false},
        {"A Name Of Twenty-Four", true, false},
        {std::string(100000, 'W'), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 30));
        auto page = OpenPage(AddLongAddon(c.name, 1));
        engine::Text& header = TextOf(page->ElementsContainer()->HeaderText());
        const auto layout = header.GetLayout();
        EXPECT_EQ(layout->FontSizeUsed() < header.Settings().MaxSize, c.shrunk);
        EXPECT_EQ(layout->Ellipsized(), c.cut);
        EXPECT_EQ(layout->LineCount(), 1);
        const engine::ScreenRect b = layout->Bounds();
        EXPECT_LE(b.Right(), header.GetRectTransform().Size().X + 0.5f);
        const engine::ScreenRect star = RectOf(*page->ElementsContainer()->RateButton());
        EXPECT_LE(RectOf(header).X + b.Right(), star.X) << "the name stays clear of the star";
        Stack().HideLast();
        Rt().RunFor(1);
    }
}

}  // namespace
