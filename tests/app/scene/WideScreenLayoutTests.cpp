// The pages on a screen wider than a phone's, as a wide window makes it (3413 x 1920 for a
// 1920 x 1080 window). A page read at the phone's width keeps its phone layout whole in the
// middle of the screen, its background widened to both edges; a list of cards spans the width
// and stands its cards in rows, and turns back into one column when the screen narrows.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "scene/templates/AdTemplates.h"
#include "scene/templates/InstructionPageTemplates.h"
#include "scene/templates/OnboardingTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/ConsentPage.h"
#include "ui/pages/LongInstructionPage.h"
#include "ui/pages/MainMenuPage.h"
#include "ui/pages/OnboardingPage.h"
#include "ui/pages/OpenModPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/ShortInstructionPage.h"
#include "ui/pages/StartLoadingPageElementsContainer.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Screen;
using engine::ScreenRect;

constexpr float WideWidth = 3413;
constexpr float Beside = (WideWidth - engine::DefaultLogicalScreenWidth) / 2;  // on each side of the column

// Wraps a page's factory function so that pages with different container types fit one table: the
// returned function gives back just the page's root object. Nothing is made until it is called
// with a parent, and each call makes a new page with default animation settings.
template <typename Container>
std::function<GameObject&(GameObject*)> Making(engine::Template<Container> (*make)(const app::AnimationSettings&)) {
    return [make](GameObject* parent) -> GameObject& {
        return make(app::AnimationSettings{}).Instantiate(parent).GetGameObject();
    };
}

// Every active rectangle under `root` by its path of names (the n-th of equal names numbered).
std::map<std::string, ScreenRect> RectanglesUnder(GameObject& root) {
    std::map<std::string, ScreenRect> rects;
    // A std::function, since the lambda calls itself through the captured reference. An inactive
    // object ends the walk for its whole subtree, so hiding an object also changes the number of
    // entries.
    std::function<void(GameObject&, const std::string&)> walk = [&](GameObject& object, const std::string& path) {
        if (!object.ActiveInHierarchy()) return;
        if (auto* rect = object.GetComponent<RectTransform>()) rects[path] = rect->GetScreenRect();
        // Counted afresh for each parent, from 0: two children named Text become Text#0 and
        // Text#1. Without the number the second would overwrite the first in the map.
        std::map<std::string, int> seen;
        for (const auto& child : object.Children())
            walk(*child, path + "/" + child->Name() + "#" + std::to_string(seen[child->Name()]++));
    };
    walk(root, root.Name());
    return rects;
}

// The column's shift is half of a difference and can end in .5, so a rectangle on whole pixels may
// be half a pixel off; the extra 0.01 leaves room for float error.
bool Close(float a, float b) { return std::fabs(a - b) < 0.51f; }

class WideScreenLayoutTests : public test::ListsFixture {
protected:
    // The screen size is set through static calls and outlives a test. It is put back in the
    // destructor because that also runs when an ASSERT has left the test body early.
    ~WideScreenLayoutTests() override { Phone(); }
    void Wide() { Screen::SetSize(WideWidth, engine::DefaultLogicalScreenHeight); }
    void Phone() { Screen::SetSize(engine::DefaultLogicalScreenWidth, engine::DefaultLogicalScreenHeight); }
};

TEST_F(WideScreenLayoutTests, AReadPageKeepsItsPhoneLayoutInTheMiddleOnItsWidenedBackground) {
    const std::pair<const char*, std::function<GameObject&(GameObject*)>> pages[] = {
        {"consent", Making(&app::AdTemplates::ConsentPage)},
        {"start loading", Making(&app::PageTemplates::StartLoadingPage)},
        {"onboarding", Making(&app::OnboardingTemplates::OnboardingPage)},
        {"main menu", Making(&app::PageTemplates::MainMenuPage)},
        {"open add-on", Making(&app::PageTemplates::OpenModPage)},
        {"settings", Making(&app::PageTemplates::SettingsPage)},
        {"short instructions", Making(&app::InstructionPageTemplates::ShortInstructionPage)},
        {"long instructions", Making(&app::InstructionPageTemplates::LongInstructionPage)},
    };
    // Each page is measured three times, at the phone's width, wide, and narrow again, with a Step
    // after every change so that the layout has run before the rectangles are read.
    for (const auto& [name, make] : pages) {
        SCOPED_TRACE(name);
        GameObject& root = make(&canvas.GetGameObject());
        Step();
        const auto phone = RectanglesUnder(root);
        Wide();
        Step();
        const auto wide = RectanglesUnder(root);
        // Equal counts, together with at() below, which throws on an unknown path, mean that both
        // sizes show the same objects. A page that hides or adds something on a wide screen fails
        // here.
        ASSERT_EQ(wide.size(), phone.size());
        const std::string background = root.Name() + "/Background#0";
        for (const auto& [path, before] : phone) {
            const ScreenRect after = wide.at(path);
            if (path == background) {
                EXPECT_EQ(after, (ScreenRect{0, before.Y, WideWidth, before.Height})) << "the background";
                continue;
            }
            // Whatever lies inside the background has a longer path than the background itself, so
            // it is held to the column's shift like the rest.
            EXPECT_TRUE(Close(after.X, before.X + Beside) && Close(after.Width, before.Width) &&
                        Close(after.Y, before.Y) && Close(after.Height, before.Height))
                << path << ": x " << before.X << " -> " << after.X << ", width " << before.Width << " -> "
                << after.Width;
        }
        // And back, as a window made narrow again.
        Phone();
        Step();
        // Compared without tolerance: the way back has to give the very same numbers, with no
        // rounding left over.
        EXPECT_EQ(RectanglesUnder(root), phone);
        GameObject::Destroy(root);
        Step();
    }
}

TEST_F(WideScreenLayoutTests, TheAddonPageStandsItsScreenshotsBesideItsTextsAndAboveThemOnAPhone) {
    GameObject& root =
        app::PageTemplates::AddonPage(app::AnimationSettings{}).Instantiate(&canvas.GetGameObject()).GetGameObject();
    // Reads the rectangle at the moment of the call, so copies taken before and after Wide() can
    // be compared. The name has to exist under Content.
    auto rectOf = [&](const std::string& name) {
        return root.Find("PageScrollRect/Content/" + name)->GetComponent<RectTransform>()->GetScreenRect();
    };
    Step();
    const auto phone = RectanglesUnder(root);
    const ScreenRect phoneStrip = rectOf("ImagesScrollRect"), phoneAbout = rectOf("AboutTitle");
    EXPECT_GT(phoneAbout.Y, phoneStrip.Bottom()) << "on a phone the texts follow the screenshots";

    Wide();
    Step();
    const ScreenRect strip = rectOf("ImagesScrollRect"), dots = rectOf("ScreenshotDots");
    const ScreenRect about = rectOf("AboutTitle"), description = rectOf("DescriptionText");
    const ScreenRect page = root.GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_EQ(page.Width, 2 * engine::DefaultLogicalScreenWidth) << "two phone columns";
    EXPECT_FLOAT_EQ(page.X + page.Width / 2, WideWidth / 2) << "in the middle";
    EXPECT_EQ(strip.Width, phoneStrip.Width);
    EXPECT_EQ(strip.Height, phoneStrip.Height);
    EXPECT_LT(strip.Right(), about.X) << "the texts stand beside the screenshots";
    EXPECT_EQ(about.Y, strip.Y);
    EXPECT_GT(dots.Y, strip.Y) << "the dots stay under the screenshots";
    EXPECT_LT(dots.Right(), about.X);
    EXPECT_GE(description.Width, 900) << "a text column as wide as a phone's";
    EXPECT_LE(description.Right(), page.Right());

    Phone();
    Step();
    EXPECT_EQ(RectanglesUnder(root), phone) << "stacked again on a phone";
}

TEST_F(WideScreenLayoutTests, TheAddonsListStandsItsCardsInRowsAndInOneColumnOnceNarrowedAgain) {
    AddAddons(40);
    Wide();
    auto page = OpenAddonsList();
    Step(60);
    app::AddonsListScrollRect& list = ListOf(*page);
    const ScreenRect view = list.ScrollRect()->GetRectTransform().GetScreenRect();
    EXPECT_EQ(view.Width, WideWidth) << "the list spans the screen";
    // Keyed by the exact top, so cards of one row must agree in Y to be counted together. The set
    // drops equal left edges, so a size of 3 means three separate columns, not three cards on one
    // spot.
    std::map<float, std::set<float>> rows;  // card tops -> their left edges
    for (const auto& card : list.CardsInUse()) {
        const ScreenRect rect = card->Transform()->GetScreenRect();
        rows[rect.Y].insert(rect.X);
        EXPECT_LT(rect.Width, WideWidth / 3);
    }
    ASSERT_GE(rows.size(), 5u) << "the window holds five rows and more";
    // The last row is passed over because it may be partly filled: 40 cards in threes leave one
    // over. The ASSERT above also guarantees that std::next has a row to start from.
    for (auto row = rows.begin(); std::next(row) != rows.end(); ++row)
        EXPECT_EQ(row->second.size(), 3u) << "the row at " << row->first;
    EXPECT_GE(list.CardCount(), 15u);

    Phone();
    Step();
    // The page stays open while the screen narrows, so this checks that cards already in use are
    // laid out again, not just cards made at the new width.
    std::set<float> lefts;
    for (const auto& card : list.CardsInUse()) {
        const ScreenRect rect = card->Transform()->GetScreenRect();
        lefts.insert(rect.X);
        EXPECT_GT(rect.Width, 900);
    }
    EXPECT_EQ(lefts.size(), 1u) << "one card a row on the phone's width";
}

}  // namespace
