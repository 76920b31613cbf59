// Every full-screen page on a screen taller than a phone's (as a tall window makes it): each of
// its rectangles keeps its distance to the top edge, keeps its distance to the bottom edge, or
// spans from one to the other and grows by the extra height. A rectangle placed at a fraction of
// the height would move by a part of the extra height and pull the page apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "scene/templates/AdTemplates.h"
#include "scene/templates/CategoriesTemplates.h"
#include "scene/templates/InstructionPageTemplates.h"
#include "scene/templates/OnboardingTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/CategoriesListPage.h"
#include "ui/pages/ConsentPage.h"
#include "ui/pages/FavoriteAddonsListPage.h"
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

constexpr float Extra = 960;  // a 1080 x 2880 screen: half as tall again

struct PageCase {
    const char* Name;
    std::function<GameObject&(GameObject* parent)> Clone;
    std::set<std::string> Centred;  // objects that stay centred on the screen (a lone message), with their children
};

template <typename Container>
std::function<GameObject&(GameObject*)> Cloning(engine::Template<Container> (*make)(const app::AnimationSettings&)) {
    return [make](GameObject* parent) -> GameObject& {
        return make(app::AnimationSettings{}).Instantiate(parent).GetGameObject();
    };
}

// Every active rectangle under `root` by its path of names (the n-th of equal names numbered).
std::map<std::string, ScreenRect> Rectangles(GameObject& root) {
    std::map<std::string, ScreenRect> rects;
    std::function<void(GameObject&, const std::string&)> walk = [&](GameObject& object, const std::string& path) {
        if (!object.ActiveInHierarchy()) return;
        if (auto* rect = object.GetComponent<RectTransform>()) rects[path] = rect->GetScreenRect();
        std::map<std::string, int> seen;
        for (const auto& child : object.Children())
            walk(*child, path + "/" + child->Name() + "#" + std::to_string(seen[child->Name()]++));
    };
    walk(root, root.Name());
    return rects;
}

bool Near(float a, float b) { return std::fabs(a - b) < 0.51f; }

class TallScreenLayoutTests : public test::ListsFixture {
protected:
    ~TallScreenLayoutTests() override { Screen::SetHeight(engine::DefaultLogicalScreenHeight); }
};

TEST_F(TallScreenLayoutTests, EveryPageKeepsItsRectanglesToTheTopOrTheBottomEdge) {
    const PageCase cases[] = {
        {"consent", Cloning(&app::AdTemplates::ConsentPage), {"ConsentBlock"}},
        {"start loading", Cloning(&app::PageTemplates::StartLoadingPage), {}},
        {"onboarding", Cloning(&app::OnboardingTemplates::OnboardingPage), {}},
        {"main menu", Cloning(&app::PageTemplates::MainMenuPage), {}},
        {"add-ons list", Cloning(&app::PageTemplates::AddonsListPage), {}},
        {"favourites", Cloning(&app::PageTemplates::FavoriteAddonsListPage), {"HasNoFavoritesText"}},
        {"add-on page", Cloning(&app::PageTemplates::AddonPage), {}},
        {"open add-on", Cloning(&app::PageTemplates::OpenModPage), {}},
        {"settings", Cloning(&app::PageTemplates::SettingsPage), {}},
        {"short instructions", Cloning(&app::InstructionPageTemplates::ShortInstructionPage), {}},
        {"long instructions", Cloning(&app::InstructionPageTemplates::LongInstructionPage), {}},
        {"categories", Cloning(&app::CategoriesTemplates::CategoriesListPage), {}},
    };
    for (const PageCase& page : cases) {
        SCOPED_TRACE(page.Name);
        GameObject& root = page.Clone(&canvas.GetGameObject());
        Step();
        const auto phone = Rectangles(root);
        Screen::SetHeight(engine::DefaultLogicalScreenHeight + Extra);
        Step();
        const auto tall = Rectangles(root);
        ASSERT_EQ(tall.size(), phone.size());
        for (const auto& [path, before] : phone) {
            const ScreenRect after = tall.at(path);
            const float moved = after.Y - before.Y, grown = after.Height - before.Height;
            const bool kept = Near(grown, 0) && (Near(moved, 0) || Near(moved, Extra));
            const bool spans = Near(moved, 0) && Near(grown, Extra);
            const bool inCentred = std::any_of(page.Centred.begin(), page.Centred.end(), [&](const std::string& name) {
                return path.find("/" + name + "#") != std::string::npos;
            });
            const bool centred = inCentred && Near(grown, 0) && Near(moved, Extra / 2);
            EXPECT_TRUE(kept || spans || centred)
                << path << " moved by " << moved << " and grew by " << grown << " (y " << before.Y << ")";
        }
        Screen::SetHeight(engine::DefaultLogicalScreenHeight);
        GameObject::Destroy(root);
        Step();
    }
}

}  // namespace
