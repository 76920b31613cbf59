#pragma once
// The categories list on the real templates, beside the lists it shares its pieces with: the
// fixture of the lists plus the categories list's creator and the category card pool, and a
// small tree of categories, each with its own add-ons and a picture:
//
//   Blocks (1)            Add-on 1 .. Add-on 7
//     Stone (4)           Add-on 11, Add-on 12
//       Marble (6)        Add-on 13
//     Wood (5)            none
//   Mobs (2)              Add-on 8, Add-on 9
//   Maps (3)              Add-on 10

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/templates/CategoriesTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/CategoriesListCard.h"
#include "ui/pages/CategoriesListCardCreator.h"
#include "ui/pages/CategoriesListCardPool.h"
#include "ui/pages/CategoriesListPage.h"
#include "ui/pages/CategoriesListPageCreator.h"

namespace test {

class CategoriesFixture : public ListsFixture {
protected:
    CategoriesFixture() {
        const app::AnimationSettings animations;
        engine::GameObject::Create("CategoriesPageCreator")
            .AddComponent<app::CategoriesListPageCreator>(app::CategoriesTemplates::CategoriesListPage(animations));
        auto& cards = engine::RectTransform::Create("CategoriesListCardPool").GetGameObject();
        categoryCardCreator =
            &cards.AddComponent<app::CategoriesListCardCreator>(app::CategoriesTemplates::CategoriesListCard());
        categoryCardPool = &cards.AddComponent<app::CategoriesListCardPool>();
    }

    // The tree of the class comment.
    void AddCategoryTree() {
        AddCategory(1, "Blocks", std::nullopt, 7);
        AddCategory(2, "Mobs", std::nullopt, 2);
        AddCategory(3, "Maps", std::nullopt, 1);
        AddCategory(4, "Stone", 1, 2);
        AddCategory(5, "Wood", 1, 0);
        AddCategory(6, "Marble", 4, 1);
    }
    // A category with a packaged picture and `addons` new add-ons of its own.
    void AddCategory(int id, const std::string& name, std::optional<int> parent, int addons) {
        const std::string key = "v2/categories/c" + std::to_string(id) + ".png";
        Package(key, 32, 32, 0x8A5A2BFF);
        writer->AddCategory(id, writer->AddText({{"en", name}, {"ru", name + " (ru)"}}), key, parent);
        for (int addon : AddAddons(addons)) writer->Link(addon, {id});
    }

    std::shared_ptr<app::CategoriesListPage> OpenCategories(std::optional<int> parent) {
        auto page = std::make_shared<app::CategoriesListPage>(parent, Stack());
        page->FillCategoryScrollRect();
        Stack().ShowLast(page);
        return page;
    }
    static app::CategoriesListDynamicScrollRect& RowOf(app::CategoriesListPage& page) {
        return *page.ElementsContainer()->CategoriesScrollRect();
    }

    static std::string TextOf(app::LocalizedFromDBText* text) {
        return text->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
    // The names the category cards show, in display order.
    static std::vector<std::string> CategoryNames(const app::CategoriesListDynamicScrollRect& row) {
        std::vector<std::string> names;
        for (const auto& card : row.CardsInUse())
            names.push_back(TextOf(card->ElementsContainer()->CategoryNameText()));
        return names;
    }
    // The categories whose cards are on.
    static std::vector<int> ChosenCategories(const app::CategoriesListDynamicScrollRect& row) {
        std::vector<int> on;
        for (const auto& card : row.CardsInUse())
            if (card->IsOn()) on.push_back(card->CategoryId());
        return on;
    }
    static std::shared_ptr<app::CategoriesListCard> CardOf(const app::CategoriesListDynamicScrollRect& row,
                                                           int categoryId) {
        for (const auto& card : row.CardsInUse())
            if (card->CategoryId() == categoryId) return card;
        return nullptr;
    }
    static engine::Vector2 CentreOf(engine::RectTransform& rect) {
        engine::ScreenRect r = rect.GetScreenRect();
        return {r.X + r.Width / 2, r.Y + r.Height / 2};
    }

    app::CategoriesListCardCreator* categoryCardCreator = nullptr;
    app::CategoriesListCardPool* categoryCardPool = nullptr;
};

}  // namespace test
