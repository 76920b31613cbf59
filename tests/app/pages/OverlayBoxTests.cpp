// The message box and the dialogue box on their real templates, over a test page, with the
// shipped interface tables.

#include <gmock/gmock.h>

#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NativeMessageBox.h"
#include "engine/ui/Text.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/localization/ShippedTables.h"
#include "test/app/pages/PageTestScene.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/UIFocusScope.h"
#include "ui/core/UISubmitKeyHandler.h"
#include "ui/pages/DialogueBoxCreator.h"
#include "ui/pages/MessageBoxCreator.h"
#include "ui/pages/ReportBoxCreator.h"

namespace {

using testing::ElementsAre;

class OverlayBoxTests : public test::PageSceneFixture {
protected:
    OverlayBoxTests() {
        UseShippedInterfaceTexts();
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("BoxCreators");
        creators.AddComponent<app::MessageBoxCreator>(app::PageTemplates::MessageBox(animations));
        creators.AddComponent<app::DialogueBoxCreator>(app::PageTemplates::DialogueBox(animations));
        creators.AddComponent<app::ReportBoxCreator>(app::PageTemplates::ReportBox(animations));
        creators.AddComponent<app::UISubmitKeyHandler>();
        creators.AddComponent<app::UIFocusScope>();
        page = ShowPage("page");
        Settle();
    }

    // Shows a dialogue box over the page (its text: the common "Close"); answers go to the
    // journal.
    std::shared_ptr<app::DialogueBox> AskOverPage() {
        auto box = std::make_shared<app::DialogueBox>(*page);
        box->OnYesButtonClick.Subscribe([this] { journal.push_back("yes"); });
        box->OnNoButtonClick.Subscribe([this] { journal.push_back("no"); });
        box->Text()->SetStringReference({"Common", "Close"});
        page->LocalPageStack().ShowLast(box);
        Settle();
        return box;
    }

    void TapOn(engine::Component& target) {
        const engine::ScreenRect r = engine::RectTransform::Of(target.GetGameObject()).GetScreenRect();
        Tap({r.X + r.Width / 2, r.Y + r.Height / 2});
    }
    static std::string Shown(engine::LocalizedTextBinding* text) {
        return text->GetGameObject().GetComponent<engine::Text>()->GetText();
    }

    test::ScopedPreferenceStore preferences;
    std::shared_ptr<test::TestPage> page;
};

// Yes and No close the box and raise their answer, and Enter on the desktop answers Yes; a tap
// outside the box and the back key close it and raise neither.
TEST_F(OverlayBoxTests, EveryWayOutOfADialogueBoxClosesItAndOnlyTheButtonsAnswer) {
    enum class Way { Yes, No, TapOutside, BackKey, Enter };
    struct Case {
        const char* name;
        Way way;
        std::vector<std::string> answers;
    } cases[] = {
        {"Yes", Way::Yes, {"yes"}},
        {"No", Way::No, {"no"}},
        {"a tap outside the box", Way::TapOutside, {}},
        {"the back key", Way::BackKey, {}},
        {"Enter", Way::Enter, {"yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = AskOverPage();
        ASSERT_EQ(Shown(box->Text()), "Close");
        Take();
        app::DialogueBoxElementsContainer& container = *box->ElementsContainer();
        switch (c.way) {
            case Way::Yes:
                TapOn(*container.YesButton());
                break;
            case Way::No:
                TapOn(*container.NoButton());
                break;
            case Way::TapOutside:
                Tap({540, 120});
                break;
            case Way::BackKey:
                PressBackKey();
                break;
            case Way::Enter:
                Push(engine::KeyPress{engine::EditKey::Enter});
                Step();
                break;
        }
        EXPECT_EQ(Take(), c.answers);
        EXPECT_FALSE(box->IsInStack());
        Settle();
        EXPECT_TRUE(box->IsDisposed());
        EXPECT_TRUE(page->LocalPageStack().IsEmpty());
        EXPECT_TRUE(page->IsInStack()) << "a box never closes the page under it";
    }
}

// Tab stays inside the box in front, in reading order, and Space answers with the focused
// button; the page under the box is out of reach until the box has closed.
TEST_F(OverlayBoxTests, TheKeyboardWalksTheBoxInFrontAndAnswersWithTheFocusedButton) {
    auto focusedName = [] {
        engine::Selectable* focused = engine::EventSystem::Current()->FocusedControl();
        return focused ? focused->GetGameObject().Name() : "(none)";
    };
    auto tab = [&] {
        Push(engine::KeyFocus{engine::FocusKey::Next});
        Step();
        return focusedName();
    };
    auto box = AskOverPage();
    Take();
    const std::vector<std::string> walked{tab(), tab(), tab()};
    EXPECT_THAT(walked, ElementsAre("NoButton", "YesButton", "NoButton"));
    Push(engine::KeyFocus{engine::FocusKey::Press});
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"no"});
    Settle();
    EXPECT_TRUE(box->IsDisposed());
    EXPECT_EQ(tab(), "BackButton") << "the page's own controls once the box has gone";
}

// The answer's actions run after the box has left the stack: a message box opened from Yes sits
// over the page alone, and OK closes it before its own action runs.
TEST_F(OverlayBoxTests, AnAnswersActionRunsAfterItsBoxHasClosed) {
    auto question = AskOverPage();
    std::shared_ptr<app::MessageBox> message;
    question->OnYesButtonClick.Subscribe([&] {
        journal.push_back(question->IsInStack() ? "question still open" : "question closed");
        message = std::make_shared<app::MessageBox>(*page);
        message->OnOkButtonClick.Subscribe(
            [&] { journal.push_back(message->IsInStack() ? "message still open" : "message closed"); });
        message->Text()->SetStringReference({"Common", "Back"});
        page->LocalPageStack().ShowLast(message);
    });
    Take();
    TapOn(*question->ElementsContainer()->YesButton());
    Settle();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(page->LocalPageStack().Count(), 1u);
    EXPECT_EQ(page->LocalPageStack().Last(), message);
    EXPECT_EQ(message->ElementsContainer()->GetGameObject().Parent(), &page->Transform()->GetGameObject())
        << "the box lies in the page's container, above its widgets";
    EXPECT_EQ(Shown(message->Text()), "Back");

    TapOn(*message->ElementsContainer()->OkButton());
    EXPECT_THAT(Take(), ElementsAre("yes", "question closed", "message closed"));
    Settle();
    EXPECT_TRUE(page->LocalPageStack().IsEmpty());
}

// The second tap of a quick double tap on the button that opened a box lands on the new box's
// background: it must not close the box. A tap once the box has settled does.
TEST_F(OverlayBoxTests, ATapWhileTheBoxOpensDoesNotCloseIt) {
    auto box = std::make_shared<app::DialogueBox>(*page);
    box->Text()->SetStringReference({"Common", "Close"});
    page->LocalPageStack().ShowLast(box);
    Step(3);
    Tap({540, 120});
    Settle();
    EXPECT_TRUE(box->IsInStack()) << "a press during the show is ignored";
    Tap({540, 120});
    Settle();
    EXPECT_FALSE(box->IsInStack());
}

TEST_F(OverlayBoxTests, AnOpenBoxsTextFollowsALanguageChange) {
    auto box = AskOverPage();
    engine::LocalizationSettings::SetSelectedLocale(engine::Locale("ru"));
    Step();
    EXPECT_EQ(Shown(box->Text()), "Закрыть");
    EXPECT_EQ(
        box->ElementsContainer()->YesButton()->GetGameObject().Find("Label")->GetComponent<engine::Text>()->GetText(),
        "Да");
}

// Send reports a message that is not empty exactly as typed (spaces too), confirms it and closes
// the box; an empty one is not sent and leaves the box open with a notice. Cancel, outside taps
// and the back key report nothing.
TEST_F(OverlayBoxTests, TheReportBoxSendsWhatWasTypedConfirmsItAndCloses) {
    enum class Way { Send, TapOutside, BackKey };
    struct Case {
        const char* name;
        const char* typed;
        Way way;
        bool reported;
    } cases[] = {
        {"a message", "The lava pack crashes", Way::Send, true},
        {"only spaces", "   ", Way::Send, true},
        {"nothing typed", "", Way::Send, false},
        {"a tap outside", "Hello", Way::TapOutside, false},
        {"the back key", "Hello", Way::BackKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::AnalyticsCapture recorded;
        auto box = std::make_shared<app::ReportBox>(*page);
        std::vector<std::string> sent;
        box->OnSendButtonClickEvent.Subscribe([&](const std::string& message) { sent.push_back(message); });
        page->LocalPageStack().ShowLast(box);
        Settle();
        box->ElementsContainer()->InputField()->SetText(c.typed);
        switch (c.way) {
            case Way::Send:
                TapOn(*box->ElementsContainer()->SendButton());
                break;
            case Way::TapOutside:
                Tap({540, 60});
                break;
            case Way::BackKey:
                PressBackKey();
                break;
        }
        Settle();
        const bool empty = c.way == Way::Send && std::string(c.typed).empty();
        if (empty) {
            // An empty Send keeps the box and says why nothing was sent.
            EXPECT_FALSE(box->IsDisposed());
            EXPECT_TRUE(box->ElementsContainer()->EmptyMessageNotice()->ActiveSelf());
            TapOn(*box->ElementsContainer()->CancelButton());
            Settle();
        }
        EXPECT_TRUE(box->IsDisposed());
        EXPECT_EQ(sent, c.way == Way::Send && !empty ? std::vector<std::string>{c.typed} : std::vector<std::string>{});
        const auto records = recorded->Records();
        ASSERT_EQ(records.size(), c.reported ? 1u : 0u);
        auto* toast = engine::NativeMessageBox::Current();
        EXPECT_EQ(toast && toast->IsShowing(), c.reported);
        if (c.reported) {
            EXPECT_EQ(records[0].Name, c.typed);
            EXPECT_TRUE(records[0].Parameters.empty());
            EXPECT_EQ(toast->Message(), "Thank you! Your message was sent.");
        }
        Rt().RunFor(4);  // the toast goes
    }
}

}  // namespace
