// The cost of opening a page: a full-screen page (a header with a title and a back button, a
// column of cards with an image and two texts each) shown over a bottom page and hidden again,
// on a manual-clock runtime with the UI installed.
//
// Figures:
//   page_cycle_leak_objects  growth of live things -- scene objects, components, page objects,
//                            playing tweens -- over 1,000 show-and-hide cycles (goal 0)
//   page_show_ms             main-thread milliseconds of one show: the template clone, the lent
//                            canvas, the lower page's move-out and the start of the animation
//                            (median over the cycles; goal <= 2 in the release build)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "test/support/LogCapture.h"
#include "ui/core/BaseCreator.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasObject.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UISimplePage.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::RectTransform;

// The manual clock's step per frame. Settle() multiplies by a literal 60 instead of using this
// constant, so changing it alone also changes how much simulated time a settle covers.
constexpr double FrameSeconds = 1.0 / 60;
// Length of both the show and the hide fade. Settle() derives its frame count from it, so a longer
// fade is still waited out.
constexpr float FadeSeconds = 0.2f;
constexpr int Cycles = 1000;
constexpr int Cards = 6;

class BenchPageElementsContainer : public app::SimplePageElementsContainer {
public:
    engine::Button* BackButton() const { return _backButton.Get(); }
    void SetBackButton(engine::Button& button) { _backButton = &button; }

private:
    engine::Ref<engine::Button> _backButton;
};

class BenchPage : public app::UISimplePage {
public:
    // Set by BenchPageCreator::Awake. ElementsContainer() dereferences it unchecked, so a creator
    // must exist in the scene before the first page is asked for its container.
    static inline app::ICreation<BenchPageElementsContainer>* Creator = nullptr;

    using UISimplePage::UISimplePage;

    // Builds the container on the first call and returns the same one afterwards. The disposed
    // check comes first, so a late call gets null instead of creating a second container that
    // nothing would destroy.
    BenchPageElementsContainer* ElementsContainer() {
        if (IsDisposed()) return nullptr;
        if (!_elementsContainer) {
            _elementsContainer = &Creator->Create();
            // The click handler holds the page weakly: a shared_ptr captured here would keep the
            // page alive as long as the handler exists. weak_from_this() needs a page owned by a
            // shared_ptr, hence make_shared wherever pages are made.
            std::weak_ptr<UIBasePage> weak = weak_from_this();
            _elementsContainer->BackButton()->OnClick.Subscribe([weak] {
                if (auto page = weak.lock()) page->OnEscapePressed();
            });
        }
        return _elementsContainer.Get();
    }
    void Dispose() override {
        UISimplePage::Dispose();
        // Reads the reference directly, because ElementsContainer() would create a container for a
        // page that never had one, or return null once the page is disposed.
        if (auto* container = _elementsContainer.Get()) GameObject::Destroy(container->GetGameObject());
    }

protected:
    app::SimplePageElementsContainer* GetSimplePageElementsContainer() override { return ElementsContainer(); }

private:
    engine::Ref<BenchPageElementsContainer> _elementsContainer;
};

class BenchPageCreator : public app::BaseCreator<BenchPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { BenchPage::Creator = this; }
    void OnDestroy() override {
        // Clears the pointer only while it is still this creator's, so a creator that registered
        // later keeps its place.
        if (BenchPage::Creator == this) BenchPage::Creator = nullptr;
    }
};

// The preferred height is what a layout group would read. Raycasts are off so that the label does
// not take presses meant for what lies beneath it.
engine::Text& AddText(RectTransform& parent, const std::string& name, const std::string& text) {
    auto& rt = RectTransform::Create(name, parent);
    rt.GetGameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(48);
    auto& label = rt.GetGameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetRaycastTarget(false);
    return label;
}

// The builder behind the page template. It must call SetBackButton, since the page subscribes to
// BackButton() without a null check.
BenchPageElementsContainer& BuildPage(GameObject* parent) {
    auto& root = RectTransform::Create("BenchPageElementsContainer", parent);
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    root.GetGameObject().AddComponent<engine::CanvasGroup>();
    app::OverlayAnimationParameters fades;
    // Show runs from 0 to 1 and hide from 1 to 0, both linearly over FadeSeconds.
    fades.ShowAnimationParameters = {0, FadeSeconds, engine::AnimationCurve::Linear(), 1};
    fades.HideAnimationParameters = {1, FadeSeconds, engine::AnimationCurve::Linear(), 0};
    root.GetGameObject().AddComponent<app::SimplePageAlphaAnimator>(fades);
    auto& container = root.GetGameObject().AddComponent<BenchPageElementsContainer>();
    container.SetIsHideByEscape(true);
    root.GetGameObject().AddComponent<engine::Image>().SetColor(engine::Color::FromHex(0xf4f4f4));

    auto& header = RectTransform::Create("Header", root);
    // Both anchors lie on the parent's top edge and the pivot is at the top, so the header spans
    // the full width and hangs 180 units down.
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    header.SetSizeDelta({0, 180});
    header.GetGameObject().AddComponent<engine::Image>().SetColor(engine::Color::FromHex(0x2e7d32));
    auto& back = RectTransform::Create("BackButton", header);
    back.SetSizeDelta({140, 140});
    back.GetGameObject().AddComponent<engine::Image>();
    container.SetBackButton(back.GetGameObject().AddComponent<engine::Button>());
    AddText(header, "Title", "Add-ons");

    auto& list = RectTransform::Create("Cards", root);
    list.SetAnchors({0, 0}, {1, 1});
    list.SetSizeDelta({-64, -240});
    auto& group = list.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.SetSpacing(24);
    // Keeps cards at their preferred 220 units instead of stretching them over spare height: six
    // cards and five gaps of 24 take 1440 units.
    group.SetChildForceExpandHeight(false);
    for (int i = 0; i < Cards; ++i) {
        auto& card = RectTransform::Create("Card", list);
        card.GetGameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(220);
        card.GetGameObject().AddComponent<engine::Image>().SetColor(engine::Color::White());
        auto& preview = RectTransform::Create("Preview", card);
        preview.SetSizeDelta({180, 180});
        preview.GetGameObject().AddComponent<engine::Image>();
        AddText(card, "Name", "Add-on " + std::to_string(i + 1));
        AddText(card, "Description", "A short line about what it adds");
    }
    return container;
}

// Counts each object as one plus its components, then its descendants. An object with three
// components and one childless child with two gives 4 + 3 = 7.
size_t CountTree(const GameObject& object) {
    size_t count = 1 + object.Components().size();
    for (const auto& child : object.Children()) count += CountTree(*child);
    return count;
}

// Owns the runtime and the scene for one measurement, while the page stack is reached through a
// static accessor and is not owned here. The creators are added before the bottom page is shown,
// because a page needs its creator. The bottom page stays out of _pages; its objects are in the
// count before and after the cycles alike, so they cancel out.
class PageScene {
public:
    PageScene() : _runtime(std::make_unique<engine::Runtime>()) {
        engine::UISystem::Install(*_runtime);
        auto& pools = GameObject::Create("CanvasPool");
        pools.AddComponent<app::CanvasPool>();
        pools.AddComponent<app::CanvasCreator>(
            engine::Template<app::CanvasObject>([](GameObject* parent) -> app::CanvasObject& {
                auto& rt = RectTransform::Create("PageCanvas", parent);
                rt.GetGameObject().AddComponent<engine::Canvas>();
                return rt.GetGameObject().AddComponent<app::CanvasObject>();
            }));
        GameObject::Create("Creators")
            .AddComponent<BenchPageCreator>(engine::Template<BenchPageElementsContainer>(BuildPage));
        Stack().ShowLast(std::make_shared<BenchPage>(Stack()));  // the bottom page, as the main menu is
        Settle();
    }
    ~PageScene() {
        // Empties the stack while the runtime its pages were built in still exists, as disposing a
        // page destroys its game object.
        Stack().Clear();
        _runtime.reset();
    }

    static app::SimplePageStack& Stack() { return app::SimplePageStack::PageStack(); }
    void Settle() {
        // 0.2 s at 60 frames is 12 steps, plus 2 spare, so 14 steps or about 0.23 s: the fade ends
        // before the next stack call.
        for (int i = 0; i < static_cast<int>(FadeSeconds * 60) + 2; ++i) _runtime->Step(FrameSeconds);
    }

    // Shows a page over the bottom one and hides it again; returns the seconds of the show.
    double Cycle() {
        auto page = std::make_shared<BenchPage>(Stack());
        _pages.push_back(page);
        // The clock covers ShowLast alone; making the page object and the frames of the fade stay
        // outside it.
        const auto start = Clock::now();
        Stack().ShowLast(page);
        const double shown = std::chrono::duration<double>(Clock::now() - start).count();
        // Drops the local owner, so that from here on this function does not keep the page alive
        // through its hide.
        page.reset();
        Settle();
        Stack().HideLast();
        Settle();
        return shown;
    }

    // Scene objects and components, page objects still alive, tweens still playing.
    size_t LiveThings() {
        size_t count = engine::Tween::PlayingCount();
        for (const auto& root : _runtime->GetScene().Roots()) count += CountTree(*root);
        // Forgets pages that are gone, so what remains in the list is exactly the page objects
        // still alive.
        std::erase_if(_pages, [](const auto& weak) { return weak.expired(); });
        return count + _pages.size();
    }

private:
    // Declared first and so destroyed last: it is in place before the runtime is made and until
    // after it is gone.
    test::LogCapture _quiet;
    std::unique_ptr<engine::Runtime> _runtime;
    // Weak, so that watching the pages does not itself keep them alive and show up as growth.
    std::vector<std::weak_ptr<BenchPage>> _pages;
};

void BM_Page_ShowHideCycle(benchmark::State& state) {
    // Returns before the loop, so a skipped run reports no figures.
    if (engine::Runtime::HasCurrent()) {
        state.SkipWithError("another benchmark keeps an engine::Runtime alive; only one may exist at a time");
        return;
    }
    std::vector<double> shows;
    double growth = 0;
    for (auto _ : state) {
        PageScene scene;
        scene.Cycle();  // the first cycle makes the second canvas, which later cycles reuse
        const size_t before = scene.LiveThings();
        for (int i = 0; i < Cycles; ++i) shows.push_back(scene.Cycle());
        // Converted before subtracting, since unsigned values would wrap if fewer things were
        // alive afterwards: 500 less 503 must give -3.
        growth = static_cast<double>(scene.LiveThings()) - static_cast<double>(before);
    }
    std::sort(shows.begin(), shows.end());
    // With 1,000 samples this takes index 500, the upper of the two middle values. The sort also
    // puts the slowest show last, where show_max_ms reads it.
    const double medianMs = shows[shows.size() / 2] * 1000;
    state.counters["show_median_ms"] = medianMs;
    state.counters["show_max_ms"] = shows.back() * 1000;
    state.counters["live_growth"] = growth;
    bench::ReportFigure("page_cycle_leak_objects", growth);
    bench::ReportFigure("page_show_ms", medianMs);
}
// One iteration is enough because the body repeats the cycle itself; more would pool their show
// times but keep only the last growth.
BENCHMARK(BM_Page_ShowHideCycle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
