// The instruction pages on their real templates with the shipped string tables in English: the
// kind picks the content, kinds without content are refused, the long page follows the short
// one, and back closes them.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scene/templates/InstructionPageTemplates.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/localization/ShippedTables.h"
#include "test/engine/ui/UiTestSupport.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/pages/InstructionsDropdown.h"
#include "ui/pages/LongInstructionPage.h"
#include "ui/pages/LongInstructionPageCreator.h"
#include "ui/pages/ShortInstructionButton.h"
#include "ui/pages/ShortInstructionPage.h"
#include "ui/pages/ShortInstructionPageCreator.h"

namespace {

using app::InstructionType;
using testing::HasSubstr;
using testing::IsEmpty;

// What a block of a page's content is: the key of its text, or "image:" and its sprite's key.
std::vector<std::string> Blocks(app::InstructionPageElementsContainer& container) {
    // The list follows the order of the children, which is what the tests compare. Text is looked
    // for first, so a child with both components counts as text, and a child with neither is left
    // out.
    std::vector<std::string> blocks;
    for (const auto& child : container.TextScrollRect()->Content()->GetGameObject().Children()) {
        if (auto* text = child->GetComponent<engine::LocalizedTextBinding>())
            blocks.push_back(text->StringReference().TableEntryReference());
        else if (auto* image = child->GetComponent<engine::Image>())
            blocks.push_back("image:" + (image->GetSprite() ? image->GetSprite()->Key : std::string("none")));
    }
    return blocks;
}

// The text the first block shows.
std::string FirstText(app::InstructionPageElementsContainer& container) {
    // Needs a container whose first block is a text, since the binding is used without a null
    // check. The pages tested here all begin with their intro text.
    auto& first = container.TextScrollRect()->Content()->GetGameObject().GetChild(0);
    return first.GetComponent<engine::LocalizedTextBinding>()->CurrentText();
}

// Sets up what the pages need around them: string tables, a pool of canvases, a creator for each
// page type and the back key handler. Tests then open pages on the shared stack directly or
// through the drop-down, and run frames so that opening and closing can finish.
class InstructionPagesTests : public test::UiFixture {
protected:
    InstructionPagesTests() {
        localization = test::InstallShippedTables(Rt());

        auto& canvases = engine::GameObject::Create("CanvasPool");
        canvases.AddComponent<app::CanvasCreator>(app::PageTemplates::Canvas());
        // Kept so that a test can ask which canvases are in use; the component belongs to its game
        // object, not to the fixture.
        canvasPool = &canvases.AddComponent<app::CanvasPool>();
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("PageCreators");
        // Pages reach their creator through a static member, as the last test does with
        // ShortInstructionPage::Creator, so both creators are made here, before any page opens.
        creators.AddComponent<app::ShortInstructionPageCreator>(
            app::InstructionPageTemplates::ShortInstructionPage(animations));
        creators.AddComponent<app::LongInstructionPageCreator>(
            app::InstructionPageTemplates::LongInstructionPage(animations));
        engine::GameObject::Create("UIEscapeKeyHandler").AddComponent<app::UIEscapeKeyHandler>();
        canvas = &MakeCanvas("Canvas");
    }
    // The order matters. Pages are hidden while the runtime still lives, and a second of frames
    // lets them finish closing. The runtime is then reset by hand, because the fixture's own
    // members, the tables and preferences among them, are destroyed before the base class would
    // get to it.
    ~InstructionPagesTests() override {
        while (!Stack().IsEmpty()) Stack().HideLast();
        Rt().RunFor(1);
        runtime.reset();
    }

    // The stack is reached through a static function and is not owned by the fixture, so pages
    // left on it could show up in the next test; the destructor empties it for that reason.
    static app::SimplePageStack& Stack() { return app::SimplePageStack::PageStack(); }
    template <typename Page>
    static Page* Top() {
        // Gives null both for an empty stack and for a top page of another type. The emptiness
        // check must come first, as stepping back from end() of an empty stack is undefined. The
        // pointer does not own the page: do not use it after the page is hidden.
        return Stack().IsEmpty() ? nullptr : dynamic_cast<Page*>(std::prev(Stack().end())->get());
    }

    // The main menu's drop-down with the button component on it, and a shaders line as a
    // template could offer one.
    app::InstructionsDropdown& MakeDropdown() {
        auto& root = app::LanguageWidgets::BuildLocalizedDropdown(*canvas, "ShortInstructionButton",
                                                                  {"MainMenu", "Instructions"});
        auto line = [](InstructionType type, const char* caption) {
            return app::InstructionsDropdown::InstructionOptions{type, {{"MainMenu", caption}, {}}};
        };
        // The order here sets the indices used by Pick: 0 is add-ons, 1 is worlds, 2 is shaders.
        // The shaders line borrows the skins caption; the type, not the caption, decides what a
        // pick opens.
        auto& dropdown = root.GetGameObject().AddComponent<app::InstructionsDropdown>(std::vector{
            line(InstructionType::Addon, "InstructionAddon"), line(InstructionType::World, "InstructionWorld"),
            line(InstructionType::Shaders, "InstructionSkins")});
        root.GetGameObject().AddComponent<app::ShortInstructionButton>();
        Step(3);
        return dropdown;
    }
    // Opens the list and taps its line `index`, as the user does.
    void Pick(app::InstructionsDropdown& dropdown, int index) {
        // The list needs a frame after it is shown before its lines are looked up and their screen
        // rectangles read.
        dropdown.Dropdown()->Show();
        Step();
        // The colon closes the number, so index 1 finds "Item 1:" and not "Item 10:".
        const std::string prefix = "Item " + std::to_string(index) + ":";
        for (engine::Button* item : dropdown.Dropdown()->List()->GetComponentsInChildren<engine::Button>())
            if (item->GetGameObject().Name().starts_with(prefix)) {
                const engine::ScreenRect at = engine::RectTransform::Of(item->GetGameObject()).GetScreenRect();
                // Taps the middle of the line through the pointer input instead of pressing the
                // button in code, so the line has to be where its rectangle says and open to taps.
                Tap({at.X + at.Width / 2, at.Y + at.Height / 2});
                Rt().RunFor(1);
                return;
            }
        // FAIL leaves only this function and the calling test runs on, so callers still have to
        // check what was opened.
        FAIL() << "no line " << index;
    }

    // Declared before `localization`, so it is made first and destroyed last: the preference store
    // outlives the tables installed on top of it.
    test::ScopedPreferenceStore preferences;
    std::unique_ptr<test::ScopedLocalizationPackage> localization;
    engine::RectTransform* canvas = nullptr;
    app::CanvasPool* canvasPool = nullptr;
};

TEST_F(InstructionPagesTests, TheKindPicksItsListOnBothPages) {
    // A long page keeps the intro and the picture of the short one, adds LongBefore after the
    // intro and LongStillNot at the end, and uses longer texts for the steps between: six blocks
    // against eight. Only the intro, the picture and the find step change with the kind.
    struct Case {
        InstructionType type;
        const char* heading;
        std::vector<std::string> shortBlocks, longBlocks;
    } cases[] = {
        {InstructionType::Addon,
         "Add-on packs",
         {"AddonIntro", "image:painted/instructions/addon", "Download", "HandOver", "AddonFind", "NothingHappens"},
         {"AddonIntro", "LongBefore", "image:painted/instructions/addon", "LongDownload", "LongHandOver",
          "AddonLongFind", "LongNothingHappens", "LongStillNot"}},
        {InstructionType::World,
         "Worlds",
         {"WorldIntro", "image:painted/instructions/world", "Download", "HandOver", "WorldFind", "NothingHappens"},
         {"WorldIntro", "LongBefore", "image:painted/instructions/world", "LongDownload", "LongHandOver",
          "WorldLongFind", "LongNothingHappens", "LongStillNot"}},
        {InstructionType::Skins,
         "Skins",
         {"SkinsIntro", "image:painted/instructions/skins", "Download", "HandOver", "SkinsFind", "NothingHappens"},
         {"SkinsIntro", "LongBefore", "image:painted/instructions/skins", "LongDownload", "LongHandOver",
          "SkinsLongFind", "LongNothingHappens", "LongStillNot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Opened short first, so the short page lies at the bottom of the stack and the long one
        // on top. The lookups below rely on that.
        app::OpenInstructionPage<app::ShortInstructionPage>(Stack(), c.type);
        app::OpenInstructionPage<app::LongInstructionPage>(Stack(), c.type);
        Step();
        auto* longPage = Top<app::LongInstructionPage>();
        ASSERT_NE(longPage, nullptr);
        auto* shortPage = dynamic_cast<app::ShortInstructionPage*>(Stack().begin()->get());
        ASSERT_NE(shortPage, nullptr);
        EXPECT_EQ(Blocks(*shortPage->ElementsContainer()), c.shortBlocks);
        EXPECT_EQ(Blocks(*longPage->ElementsContainer()), c.longBlocks);
        // The block lists compare keys only; this reads the text as shown and so proves that the
        // English table was really used.
        EXPECT_THAT(FirstText(*shortPage->ElementsContainer()), HasSubstr(c.heading));
        // One call for each page. The next case reads the bottom of the stack as its own short
        // page, so it has to start from an empty stack.
        Stack().HideLast();
        Stack().HideLast();
        Rt().RunFor(1);
    }
    EXPECT_THAT(log.Entries(engine::LogLevel::Warning), IsEmpty()) << "a text is missing from the table";
}

// A kind without content throws before the page makes its container, so nothing is drawn.
TEST_F(InstructionPagesTests, AKindWithoutContentIsRefusedBeforeAContainerIsMade) {
    // Shaders is a named kind, while 4 and -1 are cast from plain numbers; all of them must be
    // refused in the same way.
    for (InstructionType type :
         {InstructionType::Shaders, static_cast<InstructionType>(4), static_cast<InstructionType>(-1)}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The pages are made directly and not put on the stack, so setting the kind is the only
        // step that could borrow a canvas.
        auto shortPage = std::make_shared<app::ShortInstructionPage>(Stack());
        auto longPage = std::make_shared<app::LongInstructionPage>(Stack());
        // The two pages have different types; wrapping each call in a function lets one loop check
        // both.
        for (const auto& set : {std::function<void()>([&] { shortPage->SetInstructionType(type); }),
                                std::function<void()>([&] { longPage->SetInstructionType(type); })}) {
            try {
                set();
                ADD_FAILURE() << "accepted";
            } catch (const engine::ArgumentOutOfRangeException& e) {
                // The message must match in full. The parameter's name is not part of it and is
                // read separately.
                EXPECT_STREQ(e.what(), "Not expected instruction value");
                EXPECT_EQ(e.ParamName(), "_instructionType");
            }
        }
        EXPECT_THAT(canvasPool->SortingOrders(), IsEmpty()) << "a container borrowed a canvas";
    }
}

TEST_F(InstructionPagesTests, PickingALineOpensItsKindAndAShadersLineOpensNothingAndIsLogged) {
    app::InstructionsDropdown& dropdown = MakeDropdown();
    Pick(dropdown, 1);
    auto* page = Top<app::ShortInstructionPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->InstructionType(), InstructionType::World);
    EXPECT_THAT(FirstText(*page->ElementsContainer()), HasSubstr("Worlds"));
    EXPECT_THAT(log.Entries(engine::LogLevel::Exception), IsEmpty());
    // Closed before the second pick, so that the empty stack checked afterwards speaks for the
    // shaders line alone.
    Stack().HideLast();
    Rt().RunFor(1);

    Pick(dropdown, 2);
    EXPECT_TRUE(Stack().IsEmpty());
    const auto errors = log.Entries(engine::LogLevel::Exception);
    // The log held no exception after the first pick, so this single entry comes from the second.
    // The assertion also guards the access to errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].Text, HasSubstr("Not expected instruction value"));
}

// The road of a reader: the short page's button opens the long page of the same kind; the long
// page's back button and then the back key close them in turn.
TEST_F(InstructionPagesTests, TheLongPageFollowsTheShortOneAndBackClosesEach) {
    app::OpenInstructionPage<app::ShortInstructionPage>(Stack(), InstructionType::Skins);
    Rt().RunFor(1);
    auto* shortPage = Top<app::ShortInstructionPage>();
    ASSERT_NE(shortPage, nullptr);
    // Presses the button in code, without a tap on the screen: what is tested is where it leads
    // and that the kind goes along, not its position.
    shortPage->ElementsContainer()->OnLongInstructionButton()->Press();
    Rt().RunFor(1);
    auto* longPage = Top<app::LongInstructionPage>();
    ASSERT_NE(longPage, nullptr);
    EXPECT_EQ(longPage->InstructionType(), InstructionType::Skins);
    // This key appears on the long skins page only, so it confirms both the kind and the length of
    // the content.
    EXPECT_THAT(Blocks(*longPage->ElementsContainer()), testing::Contains("SkinsLongFind"));
    EXPECT_EQ(Stack().Count(), 2u);

    longPage->ElementsContainer()->BackButton()->Press();
    Rt().RunFor(1);
    EXPECT_EQ(Stack().Count(), 1u);
    // Compares pointers: the page that comes back is the one opened at the start, not a new one of
    // the same kind.
    EXPECT_EQ(Top<app::ShortInstructionPage>(), shortPage);
    // Sent as an input event, so nothing closes until the frames that follow handle it.
    Push(engine::BackKey{});
    Rt().RunFor(1);
    EXPECT_TRUE(Stack().IsEmpty());
    EXPECT_THAT(log.Entries(engine::LogLevel::Exception), IsEmpty());
}

// Records make blocks by what they hold: a text wins over a picture, a picture alone is an image
// block, a record with neither adds nothing.
TEST_F(InstructionPagesTests, RecordsBecomeTextOrImageBlocksAndEmptyOnesAreSkipped) {
    // The sprite has a key but no file behind it; Blocks reports that key for an image block.
    auto picture = engine::Sprite::Create(engine::Texture::Solid(4, 4, 0x3F8F3AFF), "test/picture");
    const engine::LocalizedString text("Instructions", "Download");
    // Asks the creator for a bare container, with no page and no entry on the stack, so that the
    // records can be chosen freely.
    auto& container = app::ShortInstructionPage::Creator->Create();
    // Four records make three blocks: the first gives a text, the second an image, the third
    // nothing, and the fourth a text whose picture is dropped.
    container.AddContent({{text, nullptr}, {{}, picture}, {{}, nullptr}, {text, picture}});
    Step();
    EXPECT_EQ(Blocks(container), (std::vector<std::string>{"Download", "image:test/picture", "Download"}));
    // No page owns this container and the destructor only empties the stack, so the test removes
    // it itself.
    engine::GameObject::Destroy(container.GetGameObject());
}

}  // namespace
