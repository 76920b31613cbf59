/*
 * Builds pages in code: a template makes a container, a creator component publishes itself through
 * a static Creator pointer, and a page uses that pointer to get its container on first use, then
 * wires the container's button and its journal entries. The fixture owns the settings the
 * templates read and the journal the pages write to, both held by reference, so the scene has to
 * be torn down before those members die. Tests show pages through the fixture's helpers, advance
 * frames with Settle() or PressBackKey(), and collect events with Take().
 */
#pragma once
// A small page scene for the page-framework tests: the UI, the canvas pool with its creator, a
// back-key handler, and one full-screen and one overlay test page with their containers,
// creators and templates, as the scene composition builds them for the real pages.
//
// The test pages write what happens to them into a journal ("A.move-out start", "B.dispose"),
// so a test can compare the order of events with one list.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "test/app/localization/ShippedTables.h"
#include "test/engine/ui/UiTestSupport.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "ui/core/BaseCreator.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasObject.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/OverlayPageAlphaAnimator.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/core/UIOverlayPage.h"
#include "ui/core/UISimplePage.h"

namespace test {

using Journal = std::vector<std::string>;

// Seconds of every test fade; one frame more than this ends an animation.
inline constexpr float FadeSeconds = 0.2f;

// What the next clone of a test template is given (editor data).
struct TestTemplateSettings {
    // The templates read these fields at the moment they build a container, so a later change
    // leaves existing containers as they are.
    bool PageHideByEscape = true;
    bool PageShowInterAdAfterHide = false;
    bool OverlayHideByEscape = true;
};

inline app::OverlayAnimationParameters TestFades() {
    app::OverlayAnimationParameters fades;
    // Show and hide mirror each other: 0 and 1 change places, while duration and curve stay equal.
    // Settle() counts on that single duration.
    fades.ShowAnimationParameters = {0, FadeSeconds, engine::AnimationCurve::Linear(), 1};
    fades.HideAnimationParameters = {1, FadeSeconds, engine::AnimationCurve::Linear(), 0};
    return fades;
}

// A button child of `container`, as the templates name them.
inline engine::Button& AddButton(engine::RectTransform& container, const std::string& name) {
    auto& rt = engine::RectTransform::Create(name, container);
    rt.SetSizeDelta({200, 120});
    rt.GetGameObject().AddComponent<engine::Image>();
    return rt.GetGameObject().AddComponent<engine::Button>();
}

// Records the animator's start events of a page under its name.
template <typename Animator>
void RecordStarts(Animator& animator, const std::string& name, Journal& journal) {
    // Makes one handler per event. The handler copies the name but refers to the journal, which
    // therefore has to outlive the animator. It also keeps the bare pointer to the event text,
    // which is fine for the string literals passed here.
    auto note = [&journal, name](const char* what) {
        return [&journal, name, what] { journal.push_back(name + "." + what); };
    };
    animator.OnShowAnimationStart.Subscribe(note("show start"));
    animator.OnHideAnimationStart.Subscribe(note("hide start"));
    // Decided at compile time, so the function also accepts animators that have no move-out and
    // move-in events.
    if constexpr (std::is_base_of_v<app::SimplePageAnimator, Animator>) {
        animator.OnMoveOutAnimationStart.Subscribe(note("move-out start"));
        animator.OnMoveInAnimationStart.Subscribe(note("move-in start"));
    }
}

// ---- the full-screen test page --------------------------------------------------------------

class TestPageElementsContainer : public app::SimplePageElementsContainer {
public:
    engine::Button* BackButton() const { return _backButton.Get(); }
    void SetBackButton(engine::Button& button) { _backButton = &button; }

private:
    engine::Ref<engine::Button> _backButton;
};

class TestPage : public app::UISimplePage {
public:
    // Set by TestPageCreator while it is alive. It must be set before a page first needs its
    // container, as it is used without a check.
    static inline app::ICreation<TestPageElementsContainer>* Creator = nullptr;

    TestPage(app::SimplePageStack& mainPageStack, std::string name, Journal& journal)
        : UISimplePage(mainPageStack), _name(std::move(name)), _journal(journal) {}

    const std::string& Name() const { return _name; }

    // Builds and wires the container on the first call and returns the same one afterwards. If the
    // object was destroyed from outside, the Ref is empty again and the next call repeats both
    // steps. A disposed page gets null, so it cannot bring a container back.
    TestPageElementsContainer* ElementsContainer() {
        if (IsDisposed()) return nullptr;
        if (!_elementsContainer) {
            _elementsContainer = &Creator->Create();
            // The click handler must not keep the page alive, hence the weak pointer. It works
            // only for pages owned by a shared_ptr, which is why the helpers use make_shared.
            std::weak_ptr<UIBasePage> weak = weak_from_this();
            _elementsContainer->BackButton()->OnClick.Subscribe([weak] {
                if (auto page = weak.lock()) page->OnEscapePressed();
            });
            RecordStarts(*_elementsContainer->Animator(), _name, _journal);
        }
        return _elementsContainer.Get();
    }
    // Asks without building one, unlike ElementsContainer().
    bool HasContainer() const { return static_cast<bool>(_elementsContainer); }

    // The base class goes first, so overlays on the local stack write their entries before this
    // page does. The container is then read from the field, because ElementsContainer() already
    // returns null for a disposed page.
    void Dispose() override {
        UISimplePage::Dispose();
        _journal.push_back(_name + ".dispose");
        if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
    }

protected:
    app::SimplePageElementsContainer* GetSimplePageElementsContainer() override { return ElementsContainer(); }
    // The entry is written first, then the base class handles the request as usual.
    void RequestInterAdAfterHide() override {
        _journal.push_back(_name + ".inter ad");
        UISimplePage::RequestInterAdAfterHide();
    }

private:
    std::string _name;
    Journal& _journal;
    engine::Ref<TestPageElementsContainer> _elementsContainer;
};

class TestPageCreator : public app::BaseCreator<TestPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { TestPage::Creator = this; }
    void OnDestroy() override {
        // Clears the pointer only if it is still this creator's, so a creator that has since taken
        // over stays registered.
        if (TestPage::Creator == this) TestPage::Creator = nullptr;
    }
};

// ---- the overlay test page ------------------------------------------------------------------

class TestOverlayElementsContainer : public app::OverlayPageElementsContainer {
public:
    engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }
    void SetBackgroundButton(engine::Button& button) { _backgroundButton = &button; }

private:
    engine::Ref<engine::Button> _backgroundButton;
};

class TestOverlay : public app::UIOverlayPage {
public:
    static inline app::ICreation<TestOverlayElementsContainer>* Creator = nullptr;

    TestOverlay(app::UISimplePage& parent, std::string name, Journal& journal)
        : UIOverlayPage(parent), _name(std::move(name)), _journal(journal) {}

    TestOverlayElementsContainer* ElementsContainer() {
        if (IsDisposed()) return nullptr;
        if (!_elementsContainer) {
            _elementsContainer = &Creator->Create();
            // The new container is moved under the parent page's transform. The rest follows
            // TestPage, with the background button in place of the back button.
            _elementsContainer->SetParent(Parent()->Transform());
            std::weak_ptr<UIBasePage> weak = weak_from_this();
            _elementsContainer->BackgroundButton()->OnClick.Subscribe([weak] {
                if (auto page = weak.lock()) page->OnEscapePressed();
            });
            RecordStarts(*_elementsContainer->Animator(), _name, _journal);
        }
        return _elementsContainer.Get();
    }

    void Dispose() override {
        UIOverlayPage::Dispose();
        _journal.push_back(_name + ".dispose");
        if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
    }

protected:
    app::OverlayPageElementsContainer* GetOverlayPageElementsContainer() override { return ElementsContainer(); }

private:
    std::string _name;
    Journal& _journal;
    engine::Ref<TestOverlayElementsContainer> _elementsContainer;
};

class TestOverlayCreator : public app::BaseCreator<TestOverlayElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { TestOverlay::Creator = this; }
    void OnDestroy() override {
        if (TestOverlay::Creator == this) TestOverlay::Creator = nullptr;
    }
};

// ---- templates ------------------------------------------------------------------------------

inline engine::Template<app::CanvasObject> CanvasTemplate() {
    return engine::Template<app::CanvasObject>([](engine::GameObject* parent) -> app::CanvasObject& {
        auto& rt = engine::RectTransform::Create("PageCanvas", parent);
        rt.GetGameObject().AddComponent<engine::Canvas>();
        return rt.GetGameObject().AddComponent<app::CanvasObject>();
    });
}

// A full-screen rectangle with its canvas group and animator, then the container.
inline engine::RectTransform& ContainerRoot(const std::string& name, engine::GameObject* parent) {
    auto& rt = engine::RectTransform::Create(name, parent);
    // Anchors at opposite corners with a size delta of zero make the rectangle fill its parent,
    // whatever its size.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.GetGameObject().AddComponent<engine::CanvasGroup>();
    return rt;
}

// The template keeps a reference to the settings instead of a copy, so a test can change them
// after the fixture has been constructed. They have to outlive the template.
inline engine::Template<TestPageElementsContainer> PageTemplate(const TestTemplateSettings& settings) {
    return engine::Template<TestPageElementsContainer>(
        [&settings](engine::GameObject* parent) -> TestPageElementsContainer& {
            auto& rt = ContainerRoot("TestPageElementsContainer", parent);
            rt.GetGameObject().AddComponent<app::SimplePageAlphaAnimator>(TestFades());
            auto& container = rt.GetGameObject().AddComponent<TestPageElementsContainer>();
            container.SetIsHideByEscape(settings.PageHideByEscape);
            container.SetIsShowInterAdAfterHide(settings.PageShowInterAdAfterHide);
            container.SetBackButton(AddButton(rt, "BackButton"));
            return container;
        });
}

inline engine::Template<TestOverlayElementsContainer> OverlayTemplate(const TestTemplateSettings& settings) {
    return engine::Template<TestOverlayElementsContainer>(
        [&settings](engine::GameObject* parent) -> TestOverlayElementsContainer& {
            auto& rt = ContainerRoot("TestOverlayElementsContainer", parent);
            rt.GetGameObject().AddComponent<app::OverlayPageAlphaAnimator>(TestFades());
            auto& container = rt.GetGameObject().AddComponent<TestOverlayElementsContainer>();
            container.SetIsHideByEscape(settings.OverlayHideByEscape);
            container.SetBackgroundButton(AddButton(rt, "BackgroundButton"));
            return container;
        });
}

// ---- the fixture ----------------------------------------------------------------------------

class PageSceneFixture : public UiFixture {
protected:
    // The creators have to be in the scene before a test shows its first page. No page is made
    // here, so a test can still choose its settings.
    PageSceneFixture() {
        auto& pools = engine::GameObject::Create("CanvasPool");
        canvasPool = &pools.AddComponent<app::CanvasPool>();
        canvasCreator = &pools.AddComponent<app::CanvasCreator>(CanvasTemplate());
        auto& creators = engine::GameObject::Create("Creators");
        creators.AddComponent<TestPageCreator>(PageTemplate(settings));
        creators.AddComponent<TestOverlayCreator>(OverlayTemplate(settings));
        engine::GameObject::Create("UIEscapeKeyHandler").AddComponent<app::UIEscapeKeyHandler>();
    }
    ~PageSceneFixture() override {
        // The stack is not a member of the fixture, so pages that a test left on it are removed
        // here explicitly.
        Stack().Clear();
        // The scene goes first: pages still hiding write to the journal when it is torn down.
        runtime.reset();
    }

    // A guarded engine callback that threw would only be logged; make it fail the test.
    void TearDown() override {
        // ADD_FAILURE() does not stop the test, so one run reports all entries of both levels.
        for (engine::LogLevel level : {engine::LogLevel::Error, engine::LogLevel::Exception})
            for (const auto& entry : log.Entries(level)) ADD_FAILURE() << "logged: " << entry.Text;
    }

    static app::SimplePageStack& Stack() { return app::SimplePageStack::PageStack(); }

    // Makes a page without showing it. It has no container until something asks for one, and a
    // test may dispose it first.
    std::shared_ptr<TestPage> MakePage(const std::string& name) {
        return std::make_shared<TestPage>(Stack(), name, journal);
    }
    std::shared_ptr<TestPage> ShowPage(const std::string& name) {
        auto page = MakePage(name);
        Stack().ShowLast(page);
        return page;
    }
    // Goes to the parent's local stack, so Stack().Count() does not change and the parent stays
    // the top page.
    std::shared_ptr<TestOverlay> ShowOverlay(TestPage& parent, const std::string& name) {
        auto overlay = std::make_shared<TestOverlay>(parent, name, journal);
        parent.LocalPageStack().ShowLast(overlay);
        return overlay;
    }
    // Frames until every animation started so far has ended.
    void Settle() { Step(static_cast<int>(FadeSeconds * 60) + 2); }
    void PressBackKey() {
        // The event is only queued; the one frame that follows lets the handler see it.
        Push(engine::BackKey{});
        Step();
    }
    // Returns the entries so far and leaves the journal empty, so two calls in a row never report
    // the same event.
    Journal Take() { return std::exchange(journal, {}); }
    // The interface tables the app ships, in English, for tests of the real templates.
    void UseShippedInterfaceTexts() { localization = InstallShippedTables(Rt()); }

    TestTemplateSettings settings;
    std::unique_ptr<ScopedLocalizationPackage> localization;
    // Pages and animator handlers hold references to this list, so the runtime has to be gone
    // before it is.
    Journal journal;
    app::CanvasPool* canvasPool = nullptr;
    app::CanvasCreator* canvasCreator = nullptr;
};

}  // namespace test
