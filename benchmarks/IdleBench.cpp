// The app at rest in a window: how many frames it draws per second while nothing moves. The app's
// own scene on the default catalog, as a returning user starts it (the start-loading page, its
// loaded button, the main menu, then the add-ons list), in a window on the real clock. The window
// is SDL's dummy video driver with the software renderer, so the figure needs no display; the
// host's drawing decisions are the same as in a desktop window.
//
// Figures:
//   idle_draws_per_second  frames presented during one second on the main menu and one second on
//                          the add-ons list, each after a second without input; the larger of the
//                          two (goal 0)

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "AppDriver.h"
#include "Figures.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRenderer.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/SimplePageStack.h"

namespace {

namespace fs = std::filesystem;

// Runs the host until an active object of that name has a button, then presses it.
void Press(engine::Host& host, const char* name) {
    for (int frame = 0; frame < 3000; ++frame) {
        if (engine::Button* button = bench::ReadyButton(name)) {
            button->Press();
            return;
        }
        if (host.NeedsFrame())
            host.RunFrame();
        else
            host.WaitForWork(0.05);
    }
    throw std::runtime_error(std::string("no ") + name + " to press");
}

// Frames presented during one second, after `settle` seconds without input.
double DrawsInAStillSecond(engine::Host& host, double settle) {
    host.RunSeconds(settle);
    const uint64_t before = host.FramesPresented();
    host.RunSeconds(1);
    return static_cast<double>(host.FramesPresented() - before);
}

void BM_Idle_DrawsPerSecond(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    double worst = 0;
    for (auto _ : state) {
        test::LogCapture quiet;
        test::ScopedPreferenceStore preferences;
        const fs::path data = fs::temp_directory_path() / ("idle-bench-" + std::to_string(getpid()));
        {
            bench::AppWorld world(data, bench::BuiltAssetsFolder(), {.Clock = engine::ClockKind::Real});
            bench::AppWorld::SkipOnboarding();
            world.Compose();
            engine::Runtime& runtime = world.Runtime();
            engine::HostOptions options2;
            options2.Mode = engine::HostMode::Window;
            options2.Window.Width = 540;
            options2.Window.Height = 960;
            options2.Window.Kind = engine::RendererKind::Software;
            engine::Host host(runtime, options2);

            Press(host, "AcceptButton");  // the consent page of a first start
            Press(host, "LoadedButton");
            const double menu = DrawsInAStillSecond(host, 2);
            Press(host, "AddonsListButton");
            const double list = DrawsInAStillSecond(host, 2);
            engine::GameObject* scroll = engine::Scene::Current().FindByName("AddonsScrollRect");
            if (!scroll || !scroll->ActiveInHierarchy()) throw std::runtime_error("the add-ons list did not open");
            worst = std::max({worst, menu, list});
            state.counters["menu"] = menu;
            state.counters["list"] = list;

            auto& stack = app::SimplePageStack::PageStack();
            while (!stack.IsEmpty()) stack.HideLast();
            host.RunSeconds(0.5);
        }
        std::error_code error;
        fs::remove_all(data, error);
    }
    bench::ReportFigure("idle_draws_per_second", worst);
}
BENCHMARK(BM_Idle_DrawsPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
