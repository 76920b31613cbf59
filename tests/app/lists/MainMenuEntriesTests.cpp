/*
 * Checks the main menu's entries: a drop-down of instruction lines and two buttons that open list
 * pages. The fixture builds the drop-down with the template helper and adds the component with its
 * three options. The tests then drive the widgets through SetValue and Press, and read the outcome
 * from the option texts, the raised event and the page stack.
 */
#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonsListButton.h"
#include "ui/pages/FavoriteAddonsListButton.h"
#include "ui/pages/InstructionsDropdown.h"

namespace {

using app::InstructionType;
using testing::ElementsAre;
using testing::IsEmpty;

class MainMenuEntriesTests : public test::ListsFixture {
protected:
    // The drop-down as the main menu's template builds it.
    app::InstructionsDropdown& MakeInstructions() {
        auto& root =
            app::LanguageWidgets::BuildLocalizedDropdown(canvas, "InstructionsDropdown", {"MainMenu", "Instructions"});
        // The caption is a key under "MainMenu", not the text on screen: "InstructionAddon" comes
        // out as "Add-on packs" in the first test.
        auto line = [](InstructionType type, const char* caption) {
            return app::InstructionsDropdown::InstructionOptions{type, {{"MainMenu", caption}, {}}};
        };
        // The order matters: a line's position here is the value used to pick it, so 1 raises
        // World and 2 raises Skins.
        return root.GetGameObject().AddComponent<app::InstructionsDropdown>(std::vector{
            line(InstructionType::Addon, "InstructionAddon"), line(InstructionType::World, "InstructionWorld"),
            line(InstructionType::Skins, "InstructionSkins")});
    }
};

TEST_F(MainMenuEntriesTests, TheInstructionLinesAreTheTemplatesOptionsInTheSelectedLanguage) {
    app::InstructionsDropdown& instructions = MakeInstructions();
    Step(3);
    std::vector<std::string> lines;
    for (const engine::DropdownOption& option : instructions.Dropdown()->Options()) lines.push_back(option.Text);
    EXPECT_THAT(lines, ElementsAre("Add-on packs", "Worlds", "Skins"));
    // -1 stands for no selection, so no line starts out as already chosen.
    EXPECT_EQ(instructions.Dropdown()->Value(), -1);
}

// Each pick raises the line's kind once and clears the selection, so the same line can be picked
// again; clearing it from code raises nothing.
TEST_F(MainMenuEntriesTests, PickingALineRaisesItsKindAndLeavesNoLineSelected) {
    app::InstructionsDropdown& instructions = MakeInstructions();
    Step(3);
    std::vector<InstructionType> raised;
    instructions.OnInstructionClick.Subscribe([&](InstructionType type) { raised.push_back(type); });
    struct Pick {
        int value;
        std::vector<InstructionType> raisedSoFar;
    } picks[] = {
        {1, {InstructionType::World}},
        {1, {InstructionType::World, InstructionType::World}},
        {-1, {InstructionType::World, InstructionType::World}},
        {2, {InstructionType::World, InstructionType::World, InstructionType::Skins}},
    };
    // The picks share one drop-down and one growing list, so each expected list holds everything
    // raised up to then. The list's length goes 1, 2, 2, 3, because setting -1 adds nothing.
    for (const Pick& pick : picks) {
        instructions.Dropdown()->SetValue(pick.value);
        EXPECT_EQ(raised, pick.raisedSoFar) << "after picking " << pick.value;
        EXPECT_EQ(instructions.Dropdown()->Value(), -1);
    }
}

TEST_F(MainMenuEntriesTests, TheListButtonsOpenTheirPagesOnTheMainStack) {
    AddAddons(2);
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> add;
        // A dynamic_cast gives null for a page of another type, so opening the wrong list fails
        // the case even when the count is right.
        std::function<bool(app::UISimplePage*)> isExpectedPage;
    } cases[] = {
        {"AddonsListButton", [](engine::GameObject& o) { o.AddComponent<app::AddonsListButton>(); },
         [](app::UISimplePage* p) { return dynamic_cast<app::AddonsListPage*>(p) != nullptr; }},
        {"FavoriteAddonsListButton", [](engine::GameObject& o) { o.AddComponent<app::FavoriteAddonsListButton>(); },
         [](app::UISimplePage* p) { return dynamic_cast<app::FavoriteAddonsListPage*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Button& button =
            MakeBox(canvas, c.name, {0, 0, 300, 150}).GetGameObject().AddComponent<engine::Button>();
        c.add(button.GetGameObject());
        Step();
        button.Press();
        ASSERT_EQ(Stack().Count(), 1u);
        EXPECT_TRUE(c.isExpectedPage(Stack().begin()->get()));
        // Both cases use the same stack and assert a count of exactly one, so the page is hidden
        // and given a second to go before the next case.
        Stack().HideLast();
        Rt().RunFor(1);
    }
    EXPECT_THAT(log.Entries(engine::LogLevel::Exception), IsEmpty());
}

}  // namespace
