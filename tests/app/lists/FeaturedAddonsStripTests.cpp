#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/FeaturedAddonsStrip.h"

namespace {

// The main menu's row of pictures on a canvas of its own, over a catalog of `count` add-ons.
class FeaturedAddonsStripTests : public test::ListsFixture {
protected:
    app::FeaturedAddonsStrip& BuildStrip() {
        engine::RectTransform& menuCanvas = MakeCanvas("MenuCanvas");
        engine::RectTransform& strip = app::PageTemplates::FeaturedAddonsStrip(menuCanvas);
        strip.SetSizeDelta({1080, 230});
        auto* featured = strip.GetGameObject().GetComponent<app::FeaturedAddonsStrip>();
        EXPECT_TRUE(Rt().RunUntil([featured] { return featured->IsFilled(); }, 2));
        Step(10);
        return *featured;
    }

    static std::string NameOf(const app::FeaturedAddonCard& card) {
        return card.AddonNameText()->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
};

// The newest add-ons first, as many as the row holds; a tap on a picture opens that add-on's page.
TEST_F(FeaturedAddonsStripTests, TheRowShowsTheNewestAddonsAndATapOpensThatAddonsPage) {
    const std::vector<int> ids = AddAddons(11);
    app::FeaturedAddonsStrip& strip = BuildStrip();
    ASSERT_EQ(strip.Cards().size(), static_cast<size_t>(app::FeaturedAddonsStrip::DefaultCount));
    std::vector<std::string> names;
    for (const auto& card : strip.Cards()) names.push_back(NameOf(*card));
    EXPECT_THAT(names, testing::ElementsAre("Add-on 11", "Add-on 10", "Add-on 9", "Add-on 8", "Add-on 7", "Add-on 6",
                                            "Add-on 5", "Add-on 4"));

    app::FeaturedAddonCard& third = *strip.Cards()[2];
    third.GetGameObject().GetComponent<engine::Button>()->OnClick.Invoke();
    Step(5);
    auto page = std::dynamic_pointer_cast<app::AddonPage>(Stack().Last());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->AddonId(), ids[8]);
    EXPECT_EQ(log.Count(), 0u);
}

// An empty catalog leaves no empty row on the menu.
TEST_F(FeaturedAddonsStripTests, WithoutAddonsTheRowHidesItself) {
    app::FeaturedAddonsStrip& strip = BuildStrip();
    EXPECT_TRUE(strip.Cards().empty());
    EXPECT_FALSE(strip.GetGameObject().ActiveSelf());
}

}  // namespace
