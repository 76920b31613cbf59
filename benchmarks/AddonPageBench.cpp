// Opening an add-on page on a large catalog: the app's own scene on catalog-builder's synthetic
// catalog of 100,000 add-ons, started as a returning user (the consent page's accept button, the
// start-loading page's loaded button, the main menu's add-ons list button), on the real clock, paced at 60 frames a
// second. A card near the end of the first screen is tapped; the page counts as open once its header shows the add-on's
// name and the first screenshot slot is made.
//
// Figures:
//   addon_page_open_100k_ms  main-thread processor milliseconds of the frames from the tap until
//                            the page is open, less what the same number of frames cost on the
//                            open page at rest afterwards (the show animation's own frames are
//                            not the open's cost); median of the taps (goal <= 2, release)
//
// Counters: open_frames (frames from tap to open), worst_frame_ms (the dearest of those frames).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AppDriver.h"
#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "localization/LocalizedFromDBText.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListPage.h"

namespace {

namespace fs = std::filesystem;
using CpuClock = bench::ThreadCpuClock;
constexpr int CatalogAddons = 100000;
constexpr int Taps = 5;
constexpr int MaxFrames = 600;

void Press(engine::Runtime& runtime, const char* name, const test::LogCapture& log) {
    const bool found = runtime.RunUntil(
        [&] {
            engine::Button* button = bench::ReadyButton(name);
            if (button) button->Press();
            return button != nullptr;
        },
        120);
    if (!found) {
        std::string message = std::string("no ") + name + " to press";
        for (const engine::LogEntry& entry : log.Entries()) message += "\n  " + entry.Text;
        message += "\n on screen:";
        for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder()) message += " " + object->Name();
        throw std::runtime_error(message);
    }
}

// The card buttons on screen, in draw order.
std::vector<engine::Button*> CardButtons() {
    std::vector<engine::Button*> buttons;
    for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder())
        if (object->Name() == "AddonsListCardElementsContainer")
            if (auto* button = object->GetComponent<engine::Button>(); button && button->IsInteractable())
                buttons.push_back(button);
    return buttons;
}

app::AddonPage* FrontAddonPage() {
    auto& stack = app::SimplePageStack::PageStack();
    if (stack.IsEmpty()) return nullptr;
    return dynamic_cast<app::AddonPage*>(std::prev(stack.end())->get());
}

bool IsOpen(app::AddonPage* page) {
    app::AddonPageElementsContainer* container = page ? page->ElementsContainer() : nullptr;
    app::LocalizedFromDBText* header = container ? container->HeaderText() : nullptr;
    auto* text = header ? header->GetGameObject().GetComponent<engine::Text>() : nullptr;
    app::ImagesScrollRect* images = container ? container->ImagesScrollRect() : nullptr;
    if (!text || text->GetText().empty() || !images) return false;
    for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder())
        if (object->Name() == "Screenshot") return true;
    return false;
}

struct FrameCost {
    double TotalMs = 0, WorstMs = 0;
    int Frames = 0;
};

// Steps paced frames until `done` holds (or `frames` have run when it is null).
template <typename Done>
FrameCost StepPaced(engine::Runtime& runtime, Done done, int frames) {
    FrameCost cost;
    auto next = std::chrono::steady_clock::now();
    while (cost.Frames < frames && !done()) {
        const auto start = CpuClock::now();
        runtime.Step(0);
        const double ms = std::chrono::duration<double, std::milli>(CpuClock::now() - start).count();
        cost.TotalMs += ms;
        cost.WorstMs = std::max(cost.WorstMs, ms);
        ++cost.Frames;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return cost;
}

void BM_AddonPage_Open100k(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("addon-page-bench-" + std::to_string(getpid()));
    const fs::path assets = root / "assets", data = root / "data";
    bench::MakeAssetsWithSyntheticCatalog(assets, CatalogAddons);

    std::vector<double> opens;
    double worst = 0, openFrames = 0;
    for (auto _ : state) {
        test::LogCapture quiet;
        test::ScopedPreferenceStore preferences;
        {
            bench::AppWorld world(data, assets, {.Clock = engine::ClockKind::Real});
            bench::AppWorld::SkipOnboarding();
            world.Compose();
            engine::Runtime& runtime = world.Runtime();
            Press(runtime, "AcceptButton", quiet);  // the consent page of a first start
            Press(runtime, "LoadedButton", quiet);
            runtime.RunUntil([] { return false; }, 1);
            Press(runtime, "AddonsListButton", quiet);
            runtime.RunUntil([] { return false; }, 1.5);

            for (int tap = 0; tap < Taps; ++tap) {
                std::vector<engine::Button*> cards = CardButtons();
                if (cards.empty()) throw std::runtime_error("the add-ons list shows no card");
                engine::Button* card = cards[static_cast<size_t>(tap) % cards.size()];
                const auto start = CpuClock::now();
                card->Press();
                const double pressMs = std::chrono::duration<double, std::milli>(CpuClock::now() - start).count();
                FrameCost opening = StepPaced(
                    runtime, [] { return IsOpen(FrontAddonPage()); }, MaxFrames);
                if (!IsOpen(FrontAddonPage())) throw std::runtime_error("the add-on page did not open");
                // The same number of frames on the open page once it has settled: what frames
                // cost anyway.
                runtime.RunUntil([] { return false; }, 1);
                FrameCost settled = StepPaced(
                    runtime, [] { return false; }, std::max(1, opening.Frames));
                opens.push_back(std::max(0.0, pressMs + opening.TotalMs - settled.TotalMs));
                worst = std::max(worst, std::max(pressMs, opening.WorstMs));
                openFrames = std::max(openFrames, static_cast<double>(opening.Frames));
                app::SimplePageStack::PageStack().HideLast();
                runtime.RunUntil([] { return false; }, 1);
            }

            auto& stack = app::SimplePageStack::PageStack();
            while (!stack.IsEmpty()) stack.HideLast();
            runtime.RunUntil([] { return false; }, 0.5);
        }
    }
    std::error_code error;
    fs::remove_all(root, error);
    std::sort(opens.begin(), opens.end());
    const double median = opens.empty() ? 0 : opens[opens.size() / 2];
    state.counters["open_ms"] = median;
    state.counters["open_frames"] = openFrames;
    state.counters["worst_frame_ms"] = worst;
    bench::ReportFigure("addon_page_open_100k_ms", median);
}
BENCHMARK(BM_AddonPage_Open100k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
