// The boxes the catalog builder measures names in (base/CatalogNameSlots.h) are the app's own:
// each slot's settings and size are those of the label the page template builds. A template
// that changes a name label without its slot fails here, before the builder warns about the
// wrong names.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/CatalogNameSlots.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/templates/CategoriesTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListCardElementsContainer.h"
#include "ui/pages/CategoriesListCardElementsContainer.h"
#include "ui/pages/OpenModPage.h"

namespace {

using engine::GameObject;

// Searches depth first, the root itself included, and returns the first match in child order, or
// null. If two objects in a template share a name, the earlier one is compared.
GameObject* FindNamed(GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// Clone builds a template under the given parent and returns the copy's root; Label names the
// object in it that carries the text. Slot is only a reference, so the slot it refers to must
// outlive the case.
struct SlotCase {
    const char* Name;
    std::function<GameObject&(GameObject* parent)> Clone;
    const char* Label;
    const app::CatalogNameSlot& Slot;
};

class CatalogNameSlotsTest : public test::ListsFixture {};

TEST_F(CatalogNameSlotsTest, EachSlotIsTheLabelItsTemplateBuilds) {
    const app::AnimationSettings animations{};
    // The link between a slot and its label is the index written here, so reordering the slot
    // lists means changing these cases as well.
    const SlotCase cases[] = {
        {"add-on card",
         [](GameObject* parent) -> GameObject& {
             return app::PageTemplates::AddonsListCard().Instantiate(parent).GetGameObject();
         },
         "AddonNameText", app::AddonNameSlots()[0]},
        {"add-on page",
         [&](GameObject* parent) -> GameObject& {
             return app::PageTemplates::AddonPage(animations).Instantiate(parent).GetGameObject();
         },
         "HeaderText", app::AddonNameSlots()[1]},
        {"download page",
         [&](GameObject* parent) -> GameObject& {
             return app::PageTemplates::OpenModPage(animations).Instantiate(parent).GetGameObject();
         },
         "AddonNameText", app::AddonNameSlots()[2]},
        {"category card",
         [](GameObject* parent) -> GameObject& {
             return app::CategoriesTemplates::CategoriesListCard().Instantiate(parent).GetGameObject();
         },
         "CategoryNameText", app::CategoryNameSlots()[0]},
    };
    // The counts make a newly added slot fail here until it has a case of its own; otherwise it
    // would go unchecked.
    ASSERT_EQ(app::AddonNameSlots().size(), 3u);
    ASSERT_EQ(app::CategoryNameSlots().size(), 1u);
    for (const SlotCase& test : cases) {
        SCOPED_TRACE(test.Name);
        GameObject& root = test.Clone(&canvas.GetGameObject());
        // Lets the new copy go through a frame before its label's rectangle is read.
        Step();
        GameObject* label = FindNamed(root, test.Label);
        ASSERT_NE(label, nullptr);
        // Read from the instantiated label, so anything changed while the template is built or in
        // its first frame counts too.
        const engine::TextSettings& app = label->GetComponent<engine::Text>()->Settings();
        const engine::TextSettings& slot = test.Slot.Settings;
        EXPECT_EQ(app.FontSize, slot.FontSize);
        EXPECT_EQ(app.Bold, slot.Bold);
        EXPECT_EQ(app.Italic, slot.Italic);
        EXPECT_EQ(app.AlignH, slot.AlignH);
        EXPECT_EQ(app.AlignV, slot.AlignV);
        EXPECT_EQ(app.Wrap, slot.Wrap);
        EXPECT_EQ(app.RichText, slot.RichText);
        EXPECT_EQ(app.LineSpacing, slot.LineSpacing);
        EXPECT_EQ(app.Overflow, slot.Overflow);
        EXPECT_EQ(app.AutoSize, slot.AutoSize);
        // The size limits have a use only when the text is fitted automatically, so without that
        // they may differ.
        if (slot.AutoSize) {
            EXPECT_EQ(app.MinSize, slot.MinSize);
            EXPECT_EQ(app.MaxSize, slot.MaxSize);
        }
        EXPECT_EQ(app.WrapAtMinSize, slot.WrapAtMinSize);
        EXPECT_EQ(app.MaxCharacters, slot.MaxCharacters);
        // The box matters as much as the font: its width and height decide where a name wraps and
        // whether it fits.
        const engine::Rect box = engine::RectTransform::Of(*label).GetRect();
        EXPECT_FLOAT_EQ(box.Width, test.Slot.Width);
        EXPECT_FLOAT_EQ(box.Height, test.Slot.Height);
        // Removes this copy before the next case puts its own on the same canvas.
        GameObject::Destroy(root);
        Step();
    }
}

}  // namespace
