// A fast fling down the add-ons list: the app's own scene on catalog-builder's synthetic catalog
// of 2,000 add-ons, started as a returning user (the start-loading page, its loaded button, the
// main menu's add-ons list button), on the real clock (no display:
// no back end at all), paced at 60 frames a second. The list is flung at 12,000 pixels a
// second -- some 40 cards a second -- and kept at that speed; every frame that makes no card
// while the view has moved past the last one counts against the list.
//
// The list also carries native-ad slots (a first start accepts the consent page, and the house
// ads fill), and a filled slot takes room: a fling over it needs frames but no card. So the
// frames are counted over the cards' share of the content the fling went through -- the frames
// times the cards' length (each card and the gap after it) over the content's growth -- which is
// the frames per card of a list without slots when the list keeps up, and grows as it falls
// behind. The frames over all of the content per card come beside it, as all_frames_per_card.
//
// Figures:
//   fling_frames_per_card  frames per new card over the first 200 cards of the fling, the frames
//                          spent on the slots' room left out (goal <= 1.5, the cards keeping up
//                          with the finger at 60 frames a second; 284 px of card and gap at 200 px
//                          a frame make 1.42 when they do)

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <thread>

#include "AppDriver.h"
#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRenderer.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace {

namespace fs = std::filesystem;
constexpr int CatalogAddons = 2000;
constexpr size_t FlingCards = 200;
constexpr float FlingPixelsPerSecond = 12000;
double g_cards = 0, g_start = 0;

void Press(engine::Runtime& runtime, const char* name) {
    const bool found = runtime.RunUntil(
        [&] {
            engine::Button* button = bench::ReadyButton(name);
            if (button) button->Press();
            return button != nullptr;
        },
        60);
    if (!found) throw std::runtime_error(std::string("no ") + name + " to press");
}

void BM_Fling_FramesPerCard(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("fling-bench-" + std::to_string(getpid()));
    const fs::path assets = root / "assets", data = root / "data";
    bench::MakeAssetsWithSyntheticCatalog(assets, CatalogAddons);

    double framesPerCard = 0, allFramesPerCard = 0;
    for (auto _ : state) {
        test::LogCapture quiet;
        test::ScopedPreferenceStore preferences;
        {
            bench::AppWorld world(data, assets, {.Clock = engine::ClockKind::Real});
            bench::AppWorld::SkipOnboarding();
            world.Compose();
            engine::Runtime& runtime = world.Runtime();
            Press(runtime, "AcceptButton");  // the consent page of a first start
            Press(runtime, "LoadedButton");
            runtime.RunUntil([] { return false; }, 1);
            Press(runtime, "AddonsListButton");
            runtime.RunUntil([] { return false; }, 1.5);
            auto* page = dynamic_cast<app::AddonsListPage*>(std::prev(app::SimplePageStack::PageStack().end())->get());
            if (!page) throw std::runtime_error("the add-ons list did not open");
            app::AddonsListScrollRect* list = page->ElementsContainer()->AddonsScrollRect();
            engine::ScrollRect& scroll = *list->ScrollRect();

            const size_t start = list->CardCount();
            const float contentBefore = scroll.Content()->Size().Y;
            size_t frames = 0;
            // Frames at the display's rate, as a window with vsync runs them.
            auto next = std::chrono::steady_clock::now();
            while (list->CardCount() < start + FlingCards && frames < FlingCards * 10) {
                scroll.SetVelocity({0, FlingPixelsPerSecond});  // the finger keeps flinging
                runtime.Step(0);
                ++frames;
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
            g_cards = static_cast<double>(list->CardCount());
            g_start = static_cast<double>(start);
            const double made = static_cast<double>(std::max<size_t>(1, list->CardCount() - start));
            const engine::HorizontalOrVerticalLayoutGroup* column = scroll.Content()->LayoutGroup();
            double cardsLength = 0;
            for (const auto& card : list->CardsInUse() | std::views::drop(start))
                if (const engine::RectTransform* rect = card->Transform())
                    cardsLength += rect->Size().Y + (column ? column->Spacing() : 0);
            const double growth = std::max(1.0f, scroll.Content()->Size().Y - contentBefore);
            allFramesPerCard = static_cast<double>(frames) / made;
            framesPerCard = allFramesPerCard * std::min(1.0, cardsLength / growth);

            auto& stack = app::SimplePageStack::PageStack();
            while (!stack.IsEmpty()) stack.HideLast();
            runtime.RunUntil([] { return false; }, 0.5);
        }
    }
    std::error_code error;
    fs::remove_all(root, error);
    state.counters["frames_per_card"] = framesPerCard;
    state.counters["all_frames_per_card"] = allFramesPerCard;
    state.counters["cards"] = g_cards;
    state.counters["start"] = g_start;
    bench::ReportFigure("fling_frames_per_card", framesPerCard);
}
BENCHMARK(BM_Fling_FramesPerCard)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
